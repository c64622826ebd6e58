#pragma once
// One part number of the job: its shape and package names, the items of PARTNO.PROPERTY,
// PARTNO.INFORMATION and PARTNO.TVR, and the vision references the vision import attaches.
// Texts end with a NUL in their last byte; lengths in mm unless a field says 1/1000 mm (um).
#include <cstdint>

inline constexpr int kPartNameSize = 64;
inline constexpr int kPartCommentSize = 44;
inline constexpr int kBottom2DCodeSize = 256;
inline constexpr int kTvrNames = 10;  // template names and scan areas of each TVR kind

struct PartNumRecord {
    char partNum[kPartNameSize];
    char shapeName[kPartNameSize];
    char packageName[kPartNameSize];
    char userField1[kPartNameSize];
    char barcodeLabel[kPartNameSize];
    char partComment[kPartCommentSize];
    char bottom2DCode[kBottom2DCodeSize];
    std::int16_t polarized;  // 1 yes, 2 no
    std::int16_t direction;  // 0 to 7: 0, 90, 180, 270, 45, 135, 225, 315 degrees
    double maxLength;
    double maxWidth;
    std::int16_t upsideDownCheck;
    std::int16_t separateAndReject;
    std::int16_t tapeGuideStyle;  // -1 none, 0 auto, 1 S, 2 M, 3 L, 4 custom
    std::int16_t useFeederTypeM;
    std::uint8_t useTvrStand;  // 0 no, 1 yes, 2 yes-fast
    // TVR settings (PARTNO.TVR).
    std::uint8_t tvrDataToUse;  // 0 shape data, 1 part data
    std::uint8_t tvrPickUpUsing;
    std::uint8_t tvrPickupCompensation;
    std::uint8_t tvrPlaceUsing;
    std::uint8_t tvrErrRecoveryTimes;
    std::uint8_t tvrLightingColor;
    std::uint8_t tvrLightingPattern;
    std::uint8_t tvrTemplateName[kTvrNames];  // 1: a valid name was given
    std::uint8_t tvrChkDir;
    std::uint8_t tvrUseDirErrorParts;
    std::uint8_t tvrChkDirErrRecoveryTimes;
    std::uint8_t tvrChkDirLightingColor;
    std::uint8_t tvrChkDirLightingPattern;
    std::uint8_t tvrChkDirTemplateName[kTvrNames];
    std::int32_t tvrRecogPosX;  // um
    std::int32_t tvrRecogPosY;
    std::int32_t tvrScanAreaX[kTvrNames];  // 1/1000
    std::int32_t tvrScanAreaY[kTvrNames];
    std::int32_t tvrShutterSpeed;  // 1/1000
    std::int32_t tvrChkDirPosX;    // um
    std::int32_t tvrChkDirPosY;
    std::int32_t tvrChkDirScanAreaX[kTvrNames];
    std::int32_t tvrChkDirScanAreaY[kTvrNames];
    std::int32_t tvrChkDirShutterSpeed;
    // Vision import.
    std::int32_t vaShutterSpeed;
    std::int32_t vaParamA;
    std::int32_t vaParamB;
    std::int32_t vaLighting;
    std::int32_t va2ndLighting;
    std::int32_t pinCheckLighting;
    double vaPartHeight;
    std::int32_t vaPartSizeX;  // um
    std::int32_t vaPartSizeY;
    double vaHalfDiagonal;
    std::int32_t vaDirCheckAcqCode;
    std::int32_t imageDivisionFlag;
    std::int32_t multiImageFlag;
    std::int32_t srImageMode;
    std::int32_t ofcParamA;
    std::int32_t ofcParamB;
    std::int32_t ofcParamC;
    std::int32_t vaBottom2DCheckLighting;
    std::int32_t copla3DValue;
    std::int32_t copla3DNarrowLeadMode;
    double copla3DLength1;
    double copla3DLength2;
    // The lead-centre offset of the 3D coplanarity measurement, 1/1000 mm (builds with
    // coplanarity3DItems).
    double copla3DLeadOffsetX;
    double copla3DLeadOffsetY;
    std::int16_t shapeIndex;
    std::int16_t packageIndex;
    std::int32_t vaPartDataId[2];
    std::int32_t vaOfcCameraId[2];  // stage 0 and 1
    std::int32_t va3DCoplaId;
    std::int32_t vaTvrPickId;
    std::int32_t vaTvrDirId;
    std::int32_t vaTvrPickIdPD[kTvrNames];
    std::int32_t vaTvrDirIdPD[kTvrNames];
    std::int32_t vaMarkDataId;
    // LCR check, skew check and trough settings (PARTNO.INFORMATION).
    std::int16_t lcrCheck;
    std::int16_t lcrCheckDirection;
    std::int16_t lcrCheckType;  // 0 inductor, 1 capacitor, 2 resistor
    double lcrNominalValue;
    std::int16_t lcrNominalValueUnit;  // power-of-ten exponent
    double lcrTolerance;               // percent
    double lcrFrequency;
    std::int16_t lcrFrequencyUnit;
    double lcrCurrent;
    std::int16_t lcrElectrodeType;
    std::int32_t skewCheck;
    double skewTolerance;
    std::uint8_t troughLeadBrightness;
    std::int16_t troughScanAreaX;  // um
    std::int16_t troughScanAreaY;
};

// A new record: every text empty, every number 0.
void InitPartNumRecord(PartNumRecord* record);
