#pragma once
// One part shape of the job: body and lead geometry, pick and place process, vision, pin check,
// coplanarity, flux, 2D code, shape marks, place-deviation marks and top-view recognition (TVR).
// Lengths in mm unless a field says otherwise; texts end with a NUL in their last byte.
#include <cstdint>

inline constexpr int kShapeNameSize = 64;
inline constexpr int kShapeNozzleNameSize = 16;
inline constexpr int kShapeMarkNameSize = 32;
inline constexpr int kPlaceDeviateMarks = 10;
inline constexpr int kShapeMarks = 4;

struct PartShapeRecord {
    char ShapeName[kShapeNameSize];
    double Length;
    double Width;
    double Height;
    std::int16_t Color;
    double LengthTolerance;
    double WidthTolerance;
    std::int16_t HeightTolerance;
    double PitchTolerance;
    double PinLength;
    double PartPatternToleranceX;
    double PartPatternToleranceY;
    double QuantityCheckLimit;
    double CheckPoint;
    std::int32_t AutoOffset;
    double PickOffsetX;
    double PickOffsetY;
    double PickOffsetZ;
    double PlaceOffsetZ;
    std::int32_t PreRotationForCustomNozzle;
    std::int32_t EnablePresSensor;
    std::int32_t PlaceCheck;
    std::int32_t PartHeightCheck;
    std::int32_t PickupPositionRecognition;
    std::int32_t PlaceMode;
    double ToleranceX;
    double ToleranceY;
    double ToleranceQ;
    std::int32_t NozzleProtrusionCheck;
    std::int16_t PickPressure;
    std::int16_t PlacePressure;
    std::int16_t DumpPosition;
    std::int16_t RecoveryTimes;
    std::int16_t ForcingRecoveryTimesZero;
    std::int16_t PickCheckMode;
    std::int16_t TransportSpdType;
    std::int16_t TransportSpd;
    std::int16_t TransSpdZ;
    std::int16_t TransSpdQ;
    double NzlMinDiameter;
    double NzlMaxDiameter;
    double WideRangeNzlMinSize;
    double WideRangeNzlMaxSize;
    std::int16_t EnableWideRangeNzl;
    std::int32_t LoadCheck;
    char NzlName[kShapeNozzleNameSize];
    double SoftPickSpd;
    double SoftPlaceSpd;
    std::int16_t SoftPickMode;
    double SoftPickDownSpd;
    double SoftPickDownHeight;
    double SoftPickUpSpd;
    double SoftPickUpHeight;
    std::int16_t SoftPlaceMode;
    double SoftPlaceDownSpd;
    double SoftPlaceDownHeight;
    double SoftPlaceUpSpd;
    double SoftPlaceUpHeight;
    std::int16_t IndexingPriority;
    double TrayPickOffsetZ;
    std::int16_t MagazineSpeed;
    std::int16_t ShuttleSpeed;
    std::int16_t AltFeederTrigger;
    double ClampWidth;
    double ClampMargin;
    double GripPressure;
    std::int16_t PlaceMotionSelection;
    double PlacingThrustPressure;
    double ActualPickupBodyHeight;
    double PlaceOffsetX;
    double PlaceOffsetY;
    double PickupOffsetQ;
    std::int32_t DoScrub;
    std::int16_t ScrubTimes;
    double ScrubRange;
    std::int16_t ScrubDelay;
    double PlacementWaitTime;
    double StackPlacingDownSpd;
    double StackPlacingUpSpd;
    std::int32_t StackPartShape;
    std::int32_t PnlStpPosCorrection;
    std::uint8_t IsPushSeq;
    std::int32_t DoPickupFeederCheck;
    std::int32_t DoPlaceFineQ;
    std::int32_t LHeadPressureCtrl;
    std::int16_t PickPressureAccuracy;
    std::int16_t PlacePressureAccuracy;
    std::int32_t CheckPlacingDeviations;
    double PlaceDeviateMarkPosX[kPlaceDeviateMarks];
    double PlaceDeviateMarkPosY[kPlaceDeviateMarks];
    char PlaceDeviateMarkName[kPlaceDeviateMarks][kShapeMarkNameSize];
    std::int16_t PlaceDeviateMarkIndex[kPlaceDeviateMarks];
    std::int32_t PlaceDeviateMarkID[kPlaceDeviateMarks];
    std::int16_t PlaceDeviateMarkCnt;
    std::int16_t VacuumBreakPressureControl;
    std::int16_t VacuumBreakPressureMode;
    double VacuumBreakOffTimer;
    double VacuumBreakOffHeight;
    std::uint8_t DoPinTransSeq;
    std::int16_t AutoOffsetLimitCheck;
    double AutoOffsetLimit;
    std::int16_t VisionType;
    std::int32_t MultiCameraMask;  // bit k: camera type k may see the part
    double VisionAreaOffsetX;
    double VisionAreaOffsetY;
    std::int32_t PartWindowMode;
    std::int32_t SideLightAcquirePattern;
    std::uint32_t ImageWaitTime;
    std::int16_t PinCheckMode;
    std::int16_t CCDLevel;
    double UpperLeftX;
    double UpperLeftY;
    double LowerRightX;
    double LowerRightY;
    std::int32_t BottomMarkPresent;
    std::int32_t BumpPresent;
    std::int32_t MarkPresent;
    std::int32_t CCGACheck;
    std::int32_t Copla;
    std::int32_t Copla3DFine;  // the 3D coplanarity fine flag (builds with coplanarity3DItems)
    // The laser coplanarity measurement of the builds that have it (zero in the others).
    std::int32_t BumperExist;
    double CoplaTolerance;
    double LinearTolerance;
    double ScanPoint;
    double ScanOffset;
    std::int16_t SamplingRate;
    std::int16_t ScanTimes;
    std::int16_t LaserPower;
    std::int16_t DarkLevel;
    std::int32_t DoFlux;
    std::int32_t DoDippingCheck;
    double DwellTime;
    double SlowDippingHeight;
    double SlowDippingDownSpeed;
    double SlowDippingUpSpeed;
    double SqueegeeHeight;  // micrometres
    double DipDepth;
    double DwellTimeZAN;
    double SlowDippingHeightZAN;
    double SlowDippingDownSpeedZAN;
    double SlowDippingUpSpeedZAN;
    double SqueegeeHeightZAN;  // micrometres
    double DipDepthZAN;
    std::int16_t SlowDippingHeightMode;
    double SlowDippingDownHeight;
    double SlowDippingUpHeight;
    std::int16_t SlowDippingHeightModeZAN;
    double SlowDippingDownHeightZAN;
    double SlowDippingUpHeightZAN;
    double MarkPosX[kShapeMarks];
    double MarkPosY[kShapeMarks];
    char MarkName[kShapeMarks][kShapeMarkNameSize];
    std::int16_t MarkCnt;
    // Die pickup from a wafer (builds with die pickup; 0 when the job has no die section).
    std::int16_t UseShuttle;            // 0 No, 1 Yes, 2 Auto
    std::int32_t DoFlipSide;            // 0 No, 1 Yes
    std::int16_t VisionProcessPattern;  // 0 Auto, 1 All Die, 2 PP First, 3 Custom
    std::int16_t TopViewLightingColor;
    std::int16_t TopViewLightingPattern;
    // The 2D code check (the job's items begin "2D").
    std::int32_t DoCheck;
    double TwoDUpperLeftX;
    double TwoDUpperLeftY;
    double TwoDLowerRightX;
    double TwoDLowerRightY;
    std::int16_t CheckType;
    std::int16_t TwoDType;
    std::int16_t Side;  // 0 top, 1 bottom, 2 side code reader, 3 tape
    std::int16_t SidePosition;
    std::int16_t MarkCameraLightingColor;
    std::int16_t MarkCameraLightingPattern;
    double MarkCameraShutterSpeed;
    double VisionHightOffsetZ;
    std::int32_t ProtrusionCtrl;
    // Top-view recognition; positions and scan areas in 1/1000 mm, shutter speeds in thousandths.
    std::int32_t TvrPickUpUsing;
    std::uint8_t TvrDevicePickupCompensation;
    std::uint8_t TvrSkipMarkCheck;
    std::uint8_t TvrPlaceUsing;
    std::int32_t TvrRecogPosX;
    std::int32_t TvrRecogPosY;
    std::int32_t TvrScanAreaX;
    std::int32_t TvrScanAreaY;
    std::int32_t TvrShutterSpeed;
    std::uint8_t TvrLightingColor;
    std::uint8_t TvrLightingPattern;
    std::uint8_t TvrMainVisionErrorRecoveryTimes;
    std::uint8_t TvrChkDir;
    std::uint8_t TvrUseDirErrorParts;
    std::int32_t TvrChkDirPosX;
    std::int32_t TvrChkDirPosY;
    std::int32_t TvrChkDirScanAreaX;
    std::int32_t TvrChkDirScanAreaY;
    std::int32_t TvrChkDirShutterSpeed;
    std::uint8_t TvrChkDirLightingColor;
    std::uint8_t TvrChkDirLightingPattern;
    std::uint8_t TvrChkDirVisionErrorRecoveryTimes;
    std::int32_t RescueWhenRecoveryUp;
    double PickupWaitTime;
    std::int16_t PartRemainOnNozzleRecovery;
};

// The process data of one mark of the core's mark table.
struct MarkMonoRecord {
    std::int16_t MarkColor;
    std::uint16_t MarkReadLevel;
    double MarkScanArea;
    double MarkLength;
    double MarkWidth;
    std::int32_t MarkShutterSpeed;
    std::int32_t MarkLightingColor;
    std::int32_t MarkLightingPattern;
};
// Every field zero, the lighting colour 1.
void InitMarkMonoRecord(MarkMonoRecord* entry);

// Every field zero, then the initial values of a newly allocated shape.
void InitPartShapeRecord(PartShapeRecord* record);
// Every field zero, then the defaults that a cleared record takes (fewer than the initial ones).
void ClearPartShapeRecord(PartShapeRecord* record);
