#pragma once
// The module configuration of one loaded module: the machine-wide items of MACHINECONFIG.GENERAL
// and .PROCESS, the module's own items of MACHINECONFIG.MODULES.<n>.GENERAL and .PROCESS, and the
// needles of a glue or jetting head. Taken from the program pool of the core index per download.
#include <cstdint>

// One needle of a glue or jetting head (NEEDLESETUP and NEEDLEAVAIL items).
struct NeedleRecord {
    std::int16_t Temperature;   // degrees Celsius
    std::int16_t Pressure;      // kPa
    std::int16_t StrokeHeight;  // class 0..3: 4, 6, 8, 12 mm
    std::int32_t NeedleType;    // 1 single, 2 twin
    double NeedleDiameter;      // mm
    double NeedleInterval;      // mm
    double LowerPositionTimer;  // s
    double UpperPositionTimer;  // s
    char NeedleName[32];
    char GlueName[68];
    std::int16_t LiquidType;
    std::int16_t DelayTime;  // ms (PressureDelayTimer)
    std::int32_t ApplyCheck;
    std::int16_t CheckInterval;
    double ApplyHeight;  // mm
};

inline constexpr int kModuleNests = 6;
inline constexpr int kModuleTools = 4;
inline constexpr int kTrayAdapters = 5;  // MA, MB, MC, LA, LB
inline constexpr int kModuleNameSize = 36;

struct ModuleDataRecord {
    std::int32_t PanelFlow;
    std::int16_t TargetConveyor;
    double AreaTolerance;   // mm
    double PitchTolerance;  // mm
    std::int16_t CheckMarkPitchesSameBoards;
    std::int16_t ModuleCount;
    std::int16_t PnlRotation;
    std::int16_t ModuleKind;  // module family from ModuleType (1 or 2)
    std::int16_t ModuleRevision;
    std::int16_t ConveyorMode;  // 3 triple conveyor
    std::int16_t NumberOfSlotsOccupied;
    std::int16_t HeadType1, HeadType2;
    std::int16_t StageType1, StageType2;
    std::int32_t TrayFeederAdapter[2][kTrayAdapters];  // per head: MA, MB, MC, LA, LB
    std::int16_t PassMode;
    char ProdFamilyName[28];
    char Nest[kModuleNests][kModuleNameSize];
    char AuxiliaryUnitId[256];
    char ToolStation1[kModuleNameSize], ToolStation2[kModuleNameSize];
    char ToolName1[kModuleTools][kModuleNameSize], ToolName2[kModuleTools][kModuleNameSize];
    double SoftLandingSpeed;
    double PostSoftLandingAcceleration;
    char BackupPlateName[28];
    std::int16_t PnlHtMesurementMode;
    double PnlWarpCheckUpperLimit;  // mm
    double PnlWarpCheckLowerLimit;  // mm
    std::int32_t PairedModuleProduction;
    double PanelStopPosOffsetForPair;   // mm
    double PanelStopPosOffsetForPair2;  // mm
    std::int16_t UseAutoBackupPin;
    std::int16_t UseManualBackupPin;
    double BackupPinProhibitedAreaY1;  // mm
    double BackupPinProhibitedAreaY2;  // mm
    std::int16_t JEKOnlyGlobalBackupPin;
    NeedleRecord Needle[2];
    double PanelEdgeScanAreaX, PanelEdgeScanAreaY;  // mm
    std::int32_t PanelEdgeShutterSpeed;
    std::int16_t PanelEdgeLightingColor, PanelEdgeLightingPattern;
    std::int16_t Coplanarity1, Coplanarity2;
    std::int16_t PanelConveyanceSpeed;  // 0 high, 1 middle, 2 low, 3 ultra-low
    std::int16_t PanelConvSpDecelModule;
    std::int16_t PanelConvDecelSpeed;
    std::int16_t PanelClampTorque;
    std::int16_t BtmSidePartHeightClass;
    std::int16_t CameraType1, CameraType2;
    std::int16_t CameraPos1, CameraPos2;
    double PlacedPartsHeight;  // mm
    std::int16_t ConveyorType;
    std::int16_t PartSensor1, PartSensor2;
    std::int16_t PartSensorType1, PartSensorType2;
    std::int16_t DoApplyCheck;
    std::int16_t PanelHeightSensor;
    std::int16_t VAdvance;
    std::int16_t OperationMode;
    std::int16_t ReferenceMode;
    std::int32_t RetryPanelEdge;
    double RetryPanelEdgeTolerance;  // mm
    std::int32_t CheckAfterClamp;
    std::int16_t DoAdvancePickup;
    std::int32_t PreRejectPartDropMode;
    std::int16_t RejectTray;
    double InnerPalletHeight;  // mm
    std::int16_t SeparatedRejectBox;
    std::int16_t LCRUnit;
    std::int16_t ShiftProduction;
    std::int32_t SupportLK3;
    std::int32_t MachineProtrusionTransferCtrl;
    std::int32_t ModuleProtrusionTransferCtrl;
    double MachineAmountProtrusionL, MachineAmountProtrusionR;  // mm
    std::int32_t PanelStopPosLearningMode;
    std::int32_t VacuumOffForErrors;
    std::int16_t FineQMode;
    std::int16_t SkipOnInspectionNG;
    std::int16_t ForeignObjectDetected;
    std::int16_t PanelRetainerType;
    std::int32_t CustomRetainerThickness;  // micrometres
    double PanelPusherWidth;               // mm
    std::int32_t ShareZURNozzles;
    std::int16_t PnlPassSensorSensitivity;
    std::int16_t Supports1_5inch;
    double SolderAreaTolerance;    // mm
    double SolderPitchTolerance;   // mm
    double SolderQAngleTolerance;  // degrees
    std::int16_t HighProductivityMode;
    std::int16_t ZANOperationType;
    std::int32_t TargetHeadsHighProductivity[3];  // head types 15, 13, 17
    std::int16_t UltraProductivityMode;
    std::int16_t MultiMarkReading;
    double MultiMarkReadingRange;  // mm
    std::int16_t TVRStand1, TVRStand2;
    std::int16_t OptimizePerLane;
    std::int16_t WideRangeNzlMode;
    std::int32_t FixPlacementPitch;
    std::int16_t PressureCheckNozzle;
    std::int16_t PartSideBarcodeReader;
};

// Presets the record as it stands before any item is read and answers it.
ModuleDataRecord* InitModuleDataRecord(ModuleDataRecord* record);
