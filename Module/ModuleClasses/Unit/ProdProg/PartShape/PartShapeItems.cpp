// The item tables of the shape sections other than PROCESS.PROCESS, and the look-up of a row by
// its setter's name.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRowMacros.h"

#include <cstring>

using namespace shaperows;

// A ROW lists the row number, item name, setter name, setter, target field, two flags, the lower
// and upper limit, the message code, a label and a test. Limits and code are matched by position
// only, so a swapped pair still compiles. The short names keep the tables readable and depend on
// the row macro header being included first.
#define ROW WOX_SHAPE_ROW
// SHARED differs from ROW in that it starts with a printf format and names no setter of its own.
// The format has to suit the field: whole-number items use "%d", and the others state their
// decimals, such as "%.2f" for the height.
#define SHARED WOX_SHAPE_SHARED
#define F WOX_SHAPE_F
#define B WOX_SHAPE_B

namespace {
// These setters are defined above the tables because objects in one source file are initialized in
// the order they are written; a table placed before them could pick up a setter that is not built
// yet. This one serves three rows: pitch tolerance, quantity check limit and check point.
const RowSetter RW = Set(&U::PriSetRealAsWhole);
// Serves the four corners of the 2D code area and the mark camera's shutter speed, all in
// k2DCodeCheck. Those corners are the values that PriAreaOutside later compares with the face.
const RowSetter RT = Set(&U::PriSetRealTrunc);
// For the TVR positions and shutter speeds, whose fields hold thousandths: a position of 12.5 is
// held as 12500. Code that reads such a field directly has to scale it back, unlike the 2D code
// corners, which are compared with the body size as they stand.
const RowSetter TH = Set(&U::PriSetTvrThousandths);
// For the four TVR scan areas. Their rows must keep a label, since that is where the area's text
// comes from; a null label, normal in most other rows, would leave it without one.
const RowSetter SA = Set(&U::PriSetTvrScanArea);
// For PENVILIT alone. The row keeps the item known to the table and its setter name findable, but
// names no field, limits or message code.
const RowSetter NONE = Set(&U::PriSetNothing);
// For the bottom mark and bump rows of kPinCheck, whose limits are not a range. In the bottom mark
// row, character 4 sets the field to 1 and 5 sets it to 0; in the bump row, 2 sets it to 1 and 1
// to 0. Both rows carry NC, as a range test from 4 to 5 or from 2 to 1 would make no sense.
const RowSetter CH = Set(&U::PriSetPinCheckChar);
// For the seven kCopla rows from PTPCOBMP to PTPCOCHT. PTPCOC, the first row of that table,
// deliberately does not use it, because its field is stored in every build.
const RowSetter LI = Set(&U::PriSetLaserItem);
// For LaserPower and DarkLevel, the other two laser rows, which have a setter apart from the seven
// above although they sit in the same table.
const RowSetter LL = Set(&U::PriSetLaserLevel);
// Shared by every kFlux row except the first. PENFCFD has no such test, so its own 0 to 1 range is
// checked even while flux is off. A new dipping item needs this test too, or shapes without flux
// would be checked on a value they do not use.
const RowTest kFluxOff = When(&U::PriFluxOff);
}  // namespace

// Size limits of the body. The upper limit of 180 for length and width matches the -90 to 90
// allowed for corner and mark positions measured from the center, as half of 180 is 90. A change
// to one should be weighed against the other. Row numbers start again at 1 in each table, so a
// number identifies a row only together with its table.
const UnitRow PartShapeRows::kInfoBody[] = {
    ROW(1, "PTPSZBX", "PriSetLength", Set(&U::PriSetSize), F(Length), Q, C, 0, 180, kMsg590B, nullptr, nullptr),
    ROW(2, "PTPSZBY", "PriSetWidth", Set(&U::PriSetSize), F(Width), Q, C, 0, 180, kMsg590C, nullptr, nullptr),
    SHARED("%.2f", 3, "PTPMNH", "PriSetHeight", F(Height), Q, C, 0, 50.8, kMsg5943, nullptr, nullptr),
    SHARED("%d", 4, "PTPFPBC", "PriSetColor", F(Color), Q, C, 0, 1, kMsg590D, nullptr, nullptr),
    SHARED("%.2f", 5, "PTPTLBX", "PriSetLengthTolerance", F(LengthTolerance), Q, C, 0, 9.99, kMsg590E, nullptr,
        nullptr),
    SHARED("%.2f", 6, "PTPTLBY", "PriSetWidthTolerance", F(WidthTolerance), Q, C, 0, 9.99, kMsg590F, nullptr, nullptr),
    SHARED("%.2f", 7, "PARTHEIGHTTOL", "PriSetHeightTolerance", F(HeightTolerance), O, C, 0, 100,
        kLine5985, nullptr, nullptr),
    SHARED("%d", 8, "Protrusion", "PriSetProtrusionCtrl", F(ProtrusionCtrl), O, C, 0, 1, kMsg59A1, nullptr, nullptr),
    WOX_SHAPE_END,
};

// A table of a single row still needs its end row, because Find stops only at a row number of 0.
const UnitRow PartShapeRows::kInfoLead[] = {
    ROW(1, "PTPVIPL", "PriSetPitchTolerance", RW, F(PitchTolerance), O, C, 0, 100, kMsg5910, nullptr, nullptr),
    WOX_SHAPE_END,
};

// The item names come from the program data and the setter names from the callers of Find, so
// neither may be reworded to match the field. The pin length carries one decimal, the two pattern
// tolerances two.
const UnitRow PartShapeRows::kProcBody[] = {
    SHARED("%.1f", 1, "PTPSZAPL", "PriSetPinLength", F(PinLength), Q, C, 0, 20, kMsg5911, nullptr, nullptr),
    SHARED("%.2f", 2, "PTPVIMZTX", "PriSetPartPatternToleranceX", F(PartPatternToleranceX), O, C, 0, 100, kMsg5912,
        nullptr, nullptr),
    SHARED("%.2f", 3, "PTPVIMZTY", "PriSetPartPatternToleranceY", F(PartPatternToleranceY), O, C, 0, 100, kMsg5913,
        nullptr, nullptr),
    WOX_SHAPE_END,
};

// Both items go through the real-as-whole setter, though their limits of 1000 and 100 are written
// like those of any other row.
const UnitRow PartShapeRows::kProcLead[] = {
    ROW(1, "PTPTLCL", "PriSetQuantityCheckLimit", RW, F(QuantityCheckLimit), O, C, 0, 1000, kMsg5914, nullptr, nullptr),
    ROW(2, "PTPVILCA", "PriSetCheckPoint", RW, F(CheckPoint), O, C, 0, 100, kMsg5915, nullptr, nullptr),
    WOX_SHAPE_END,
};

// VisionType accepts 0 to 255 here, while PriCheckShapeErr59A2 passes only 253; the row limits
// judge the item alone, the later check judges it for one kind of placement. MultiCameraInfo fills
// the mask whose bits IsCameraTypeEnabled tests, and having no limits it carries no message code.
// ImageWaitTime needs the unsigned setter together with its own field macro, so the two must be
// changed as a pair.
const UnitRow PartShapeRows::kProcVision[] = {
    SHARED("%d", 1, "PTPVICVT", "PriSetVisionType", F(VisionType), Q, C, 0, 255, kMsg592D, nullptr, nullptr),
    ROW(2, "PENVILIT", "PriSetLighting", NONE, WOX_ROW_READ(Short), O, NC, 0, 0, 0, nullptr, nullptr),
    SHARED("%.3f", 3, "PTPVINOX", "PriSetVisionAreaOffsetX", F(VisionAreaOffsetX), O, C, -99.999, 99.999, kMsg592F,
        nullptr, nullptr),
    SHARED("%.3f", 4, "PTPVINOY", "PriSetVisionAreaOffsetY", F(VisionAreaOffsetY), O, C, -99.999, 99.999, kMsg5930,
        nullptr, nullptr),
    SHARED("%.2f", 5, "PTPVIVHO", "PriSetVisionHightOffsetZ", F(VisionHightOffsetZ), O, C, -20, 20, kMsg594E, nullptr,
        nullptr),
    ROW(6, "MultiCameraInfo", "PriSetMultiCameraInfo", Set(&U::PriSetMultiCameraInfo), F(MultiCameraMask), O, NC, 0, 0,
        0, nullptr, nullptr),
    SHARED("%d", 7, "SideLightAcquirePattern", "PriSetSideLightAcquirePattern", F(SideLightAcquirePattern), O, C, 0, 1,
        kMsg59F2, nullptr, nullptr),
    ROW(8, "ImageWaitTime", "PriSetImageWaitTime", Set(&U::PriSetUnsigned), WOX_SHAPE_U(ImageWaitTime), O, C, 0, 10000,
        kMsgB045, "Image wait time", nullptr),
    WOX_SHAPE_END,
};

// The character rows hold the character that sets their field to 1 in `min` and the one that sets
// it to 0 in `max`.
const UnitRow PartShapeRows::kPinCheck[] = {
    SHARED("%d", 1, "PTPVIFPC", "PriSetPinCheckMode", F(PinCheckMode), O, C, 0, 9, kMsg5931, nullptr, nullptr),
    SHARED("%d", 2, "PTPVIFPL", "PriSetCCDLevel", F(CCDLevel), Q, C, 0, 255, kMsg5932, nullptr,
        When(&U::PriPinLevelOff)),
    SHARED("%.1f", 3, "PTPFPX1", "PriSetUpperLeftX", F(UpperLeftX), Q, C, -90, 90, kMsg5933, nullptr,
        When(&U::PriPinAreaOff)),
    SHARED("%.1f", 4, "PTPFPY1", "PriSetUpperLeftY", F(UpperLeftY), Q, C, -90, 90, kMsg5934, nullptr,
        When(&U::PriPinAreaOff)),
    SHARED("%.1f", 5, "PTPFPX2", "PriSetLowreRightX", F(LowerRightX), Q, C, -90, 90, kMsg5935, nullptr,
        When(&U::PriPinAreaOff)),
    SHARED("%.1f", 6, "PTPFPY2", "PriSetLowreRightY", F(LowerRightY), Q, C, -90, 90, kMsg5936, nullptr,
        When(&U::PriPinAreaOff)),
    ROW(7, "PTPFPALGforBtmMark", "PriSetBottomMarkPresent", CH, F(BottomMarkPresent), Q, NC, 4, 5, kMsg5937, nullptr,
        When(&U::PriBottomMarkOff)),
    ROW(8, "PTPFPALGforBump", "PriSetBumpPresent", CH, F(BumpPresent), Q, NC, 2, 1, kMsg5938, nullptr,
        When(&U::PriBumpOff)),
    SHARED("%d", 9, "PTPFPALG", "PriSetMarkPresent", F(MarkPresent), Q, C, 0, 1, kMsg5939, nullptr,
        When(&U::PriMarkOff)),
    SHARED("%d", 10, "PTPFPCGA", "PriSeCCGACheck", F(CCGACheck), Q, C, 0, 1, kMsg593A, nullptr, When(&U::PriCCGAOff)),
    WOX_SHAPE_END,
};

// PTPCOC is stored in every build, the fine flag in the builds with coplanarity3DItems, the laser
// items only in the builds that have them (read and dropped in the others).
const UnitRow PartShapeRows::kCopla[] = {
    SHARED("%d", 1, "PTPCOC", "PriSetCopla", F(Copla), O, C, 0, 1, kMsg593B, nullptr, nullptr),
    ROW(2, "PTPCOBMP", "PriSetBumperExist", LI, F(BumperExist), O, C, 0, 1, kMsg593C, nullptr, nullptr),
    ROW(3, "PTPCOCOT", "PriSetCoplaTolerance", LI, F(CoplaTolerance), O, C, 0.0001, 6.5535, kMsg593D, nullptr, nullptr),
    ROW(4, "PTPCOLIT", "PriSetLinearTolerance", LI, F(LinearTolerance), O, C, 0.0001, 6.5535, kMsg593E, nullptr, nullptr),
    ROW(5, "PTPCOYOF", "PriSetScanPoint", LI, F(ScanPoint), O, C, 0, 65.535, kMsg5940, nullptr, nullptr),
    ROW(6, "PTPCOYSH", "PriSetScanOffset", LI, F(ScanOffset), O, C, 0, 0.255, kMsg5942, nullptr, nullptr),
    ROW(7, "PTPCOSMP", "PriSetSamplingRate", LI, F(SamplingRate), O, C, 0, 255, kMsg593F, nullptr, nullptr),
    ROW(8, "PTPCOCHT", "PriSetScanTimes", LI, F(ScanTimes), O, C, 0, 255, kMsg5941, nullptr, nullptr),
    ROW(9, "LaserPower", "PriSetLaserPower", LL, F(LaserPower), O, C, 0, 7, kLine5950, nullptr, nullptr),
    ROW(10, "DarkLevel", "PriSetDarkLevel", LL, F(DarkLevel), O, C, 0, 4096, kLine5951, nullptr, nullptr),
    ROW(11, "CoplanarityEditor", "PriSetCoplanarityEditor", Set(&U::PriSetCoplanarityEditor), WOX_ROW_READ(Text), O,
        NC, 0, 0, 0, nullptr, nullptr),
    {12, "Coplanarity3DMesurementMode", "Coplanarity3DMesurementMode", "PriSet3DCoplaFine",
     Set(&U::PriSet3DCoplaFine), F(Copla3DFine), O, 0, NC, 0, 0, 0, nullptr, nullptr, false, 0,
     &wox::ReleaseProfile::coplanarity3DItems},
    WOX_SHAPE_END,
};

// MarkInfo: a header line and one line per shape mark (X, Y, name).
const UnitRow PartShapeRows::kMark[] = {
    ROW(1, "MarkInfo", "PriSetMarkInfo", Set(&U::PriSetMarkInfo), WOX_ROW_READ(Text), O, NC, 0, 0, kMsg595D, nullptr,
        nullptr),
    WOX_SHAPE_END,
};

// Every row but PENFCFD is checked only when the shape dips in flux; the ZAN rows serve ZAN heads.
const UnitRow PartShapeRows::kFlux[] = {
    SHARED("%d", 1, "PENFCFD", "PriSetDoFlux", F(DoFlux), O, C, 0, 1, kMsg5955, nullptr, nullptr),
    SHARED("%.2f", 2, "PENFCDT", "PriSetDwellTime", F(DwellTime), O, C, 0, 5, kMsg5956, nullptr, kFluxOff),
    SHARED("%.1f", 3, "PENFCSCH", "PriSetSlowDippingHeight", F(SlowDippingHeight), O, C, 0, 5, kMsg5957, nullptr,
        kFluxOff),
    SHARED("%.1f", 4, "PENFCSDDS", "PriSetSlowDippingDownSpeed", F(SlowDippingDownSpeed), O, C, 0.1, 10, kMsg5958,
        nullptr, kFluxOff),
    SHARED("%.1f", 5, "PENFCSDUS", "PriSetSlowDippingUpSpeed", F(SlowDippingUpSpeed), O, C, 0.1, 10, kMsg5959, nullptr,
        kFluxOff),
    ROW(6, "SqueegeeHeight", "PriSetSqueegeeHeight", Set(&U::PriSetSqueegeeHeight), F(SqueegeeHeight), O, C, 30, 1275,
        kMsg5986, nullptr, kFluxOff),
    ROW(7, "DoDippingCheck", "PriSetDoDippingCheck", Set(&U::PriSetDoDippingCheck), F(DoDippingCheck), O, C, 0, 1,
        kMsg5955, nullptr, kFluxOff),
    ROW(8, "PENFCDD", "PriSetDipDepth", Set(&U::PriSetDipDepth), F(DipDepth), O, C, -4.2, 0, kMsg59A9, nullptr,
        kFluxOff),
    SHARED("%.2f", 9, "PENFCDTZAN", "PriSetDwellTimeZAN", F(DwellTimeZAN), O, C, 0, 5, kMsg5956, nullptr, kFluxOff),
    SHARED("%.1f", 10, "PENFCSCHZAN", "PriSetSlowDippingHeightZAN", F(SlowDippingHeightZAN), O, C, 0.2, 2.5, kMsg5957,
        nullptr, kFluxOff),
    SHARED("%.1f", 11, "PENFCSDDSZAN", "PriSetSlowDippingDownSpdZAN", F(SlowDippingDownSpeedZAN), O, C, 0.1, 10,
        kMsg5958, nullptr, kFluxOff),
    SHARED("%.1f", 12, "PENFCSDUSZAN", "PriSetSlowDippingUpSpdZAN", F(SlowDippingUpSpeedZAN), O, C, 0.1, 10, kMsg5959,
        nullptr, kFluxOff),
    ROW(13, "SqueegeeHeightZAN", "PriSetSqueegeeHeightZAN", Set(&U::PriSetSqueegeeHeight), F(SqueegeeHeightZAN), O, C,
        30, 1275, kMsg5986, nullptr, kFluxOff),
    SHARED("%.3f", 14, "PENFCDDZAN", "PriSetDipDepthZAN", F(DipDepthZAN), O, C, -1, 0, kMsg59A9, nullptr, kFluxOff),
    SHARED("%.1f", 15, "SlowDippingHeightMode", "PriSetSlowDippingHeightMode", F(SlowDippingHeightMode), O, C, 0, 1,
        kMsgB028, nullptr, kFluxOff),
    SHARED("%.1f", 16, "SlowDippingDownHeight", "PriSetSlowDippingDownHeight", F(SlowDippingDownHeight), O, C, 0, 5,
        kMsgB029, "SlowDippingDownHeight", kFluxOff),
    SHARED("%.1f", 17, "SlowDippingUpHeight", "PriSetSlowDippingUpHeight", F(SlowDippingUpHeight), O, C, 0, 5, kMsgB02A,
        "SlowDippingUpHeight", kFluxOff),
    SHARED("%.1f", 18, "SlowDippingHeightModeZAN", "PriSetSlowDippingHeightModeZAN", F(SlowDippingHeightModeZAN), O,
        C, 0, 1, kMsgB028, nullptr, kFluxOff),
    SHARED("%.1f", 19, "SlowDippingDownHeightZAN", "PriSetSlowDippingDownHeightZAN", F(SlowDippingDownHeightZAN), O,
        C, 0.2, 2.5, kMsgB029, "SlowDippingDownHeightZAN", kFluxOff),
    SHARED("%.1f", 20, "SlowDippingUpHeightZAN", "PriSetSlowDippingUpHeightZAN", F(SlowDippingUpHeightZAN), O, C, 0.2,
        2.5, kMsgB02A, "SlowDippingUpHeightZAN", kFluxOff),
    WOX_SHAPE_END,
};

// These limits only bound each item by itself. With DoCheck at 1, Side decides which further check
// looks at the record: 0 leads to Check2DCodeCheckArea, 2 to CheckSCRSetting and 3 to
// PriCheckShapeErr59AA. A CheckType of 0 is within its range here yet reported by all three.
// Likewise a corner at X = 7 passes -90 to 90, but on the top of a 10 long part it lies outside -5
// to 5 and is reported there.
const UnitRow PartShapeRows::k2DCodeCheck[] = {
    SHARED("%d", 1, "2DDoCheck", "PriSetPriSetDoCheck", F(DoCheck), O, C, 0, 1, kMsg5955, nullptr, nullptr),
    SHARED("%d", 2, "CheckType", "PriSetCheckType", F(CheckType), O, C, 0, 1, kMsg59AD, nullptr, nullptr),
    SHARED("%d", 3, "2DType", "PriSet2DType", F(TwoDType), O, C, 0, 2, kMsg59AF, nullptr, nullptr),
    SHARED("%d", 4, "Side", "PriSetSide", F(Side), O, C, 0, 3, kMsg59AE, nullptr, nullptr),
    SHARED("%d", 5, "SidePosition", "PriSetSidePosition", F(SidePosition), O, C, 1, 4, kMsgB046, nullptr, nullptr),
    ROW(6, "2DUpperLeftX", "PriSet2DUpperLeftX", RT, F(TwoDUpperLeftX), O, C, -90, 90, kMsg59B0, nullptr, nullptr),
    ROW(7, "2DUpperLeftY", "PriSet2DUpperLeftY", RT, F(TwoDUpperLeftY), O, C, -90, 90, kMsg59B1, nullptr, nullptr),
    ROW(8, "2DLowerRightX", "PriSet2DLowerRightX", RT, F(TwoDLowerRightX), O, C, -90, 90, kMsg59B2, nullptr, nullptr),
    ROW(9, "2DLowerRightY", "PriSet2DLowerRightY", RT, F(TwoDLowerRightY), O, C, -90, 90, kMsg59B3, nullptr, nullptr),
    ROW(10, "MarkCameraShutterSpeed", "PriSetMarkCameraShutterSpeed", RT, F(MarkCameraShutterSpeed), O, C, 0, 1000,
        kMsg59B4, nullptr, nullptr),
    SHARED("%d", 11, "MarkCameraLightingColor", "PriSetMarkCameraLightingColor", F(MarkCameraLightingColor), O, C, 1, 2,
        kMsg59B5, nullptr, nullptr),
    SHARED("%d", 12, "MarkCameraLightingPattern", "PriSetMarkCameraLightingPattern", F(MarkCameraLightingPattern), O,
        C, 0, 3, kMsg59B6, nullptr, nullptr),
    WOX_SHAPE_END,
};

// Positions, scan areas and shutter speeds are held in thousandths; the scan-area rows carry the
// area's text in their label.
const UnitRow PartShapeRows::kTvr[] = {
    SHARED("%d", 1, "TvrPickUpUsing", "PriSetTvrPickUpUsing", F(TvrPickUpUsing), O, C, 0, 2, kMsg59D6, nullptr,
        nullptr),
    SHARED("%d", 2, "TvrDevicePickupCompensation", "PriSetTvrPickCompen", B(TvrDevicePickupCompensation), O, C, 0, 2,
        kMsgB04A, nullptr, nullptr),
    SHARED("%d", 3, "TvrSkipMarkCheck", "PriSetTvrSkipMarkCheck", B(TvrSkipMarkCheck), O, C, 0, 1, kMsg59D7, nullptr,
        nullptr),
    SHARED("%d", 4, "TvrPlaceUsing", "PriSetTvrPlaceUsing", B(TvrPlaceUsing), O, C, 0, 1, kMsg59D8, nullptr, nullptr),
    ROW(5, "TvrRecogPosX", "PriSetTvrRecogPosX", TH, F(TvrRecogPosX), O, C, -90, 90, kMsg59E5, nullptr, nullptr),
    ROW(6, "TvrRecogPosY", "PriSetTvrRecogPosY", TH, F(TvrRecogPosY), O, C, -90, 90, kMsg59E6, nullptr, nullptr),
    ROW(7, "TvrScanAreaX", "PriSetTvrScanAreaX", SA, F(TvrScanAreaX), O, C, 0, 180, kMsgB059, "Scan Area X", nullptr),
    ROW(8, "TvrScanAreaY", "PriSetTvrScanAreaY", SA, F(TvrScanAreaY), O, C, 0, 180, kMsgB05A, "Scan Area Y", nullptr),
    ROW(9, "TvrShutterSpeed", "PriSetTvrShutterSpeed", TH, F(TvrShutterSpeed), O, C, 0, 1000, kMsg59D9, nullptr, nullptr),
    SHARED("%d", 10, "TvrLightingColor", "PriSetTvrLightingColor", B(TvrLightingColor), O, C, 1, 2, kMsg59DA, nullptr,
        nullptr),
    SHARED("%d", 11, "TvrLightingPattern", "PriSetTvrLightingPattern", B(TvrLightingPattern), O, C, 0, 4, kMsg59DB,
        nullptr, nullptr),
    SHARED("%d", 12, "TvrChkDir", "PriSetTvrChkDir", B(TvrChkDir), O, C, 0, 1, kMsg59DC, nullptr, nullptr),
    SHARED("%d", 13, "TvrUseDirErrorParts", "PriSetTvrUseDirErrorParts", B(TvrUseDirErrorParts), O, C, 0, 1, kMsg59DD,
        nullptr, nullptr),
    ROW(14, "TvrChkDirShutterSpeed", "PriSetTvrChkDirShutterSpeed", TH, F(TvrChkDirShutterSpeed), O, C, 0, 1000,
        kMsg59DE, nullptr, nullptr),
    SHARED("%d", 15, "TvrChkDirLightingColor", "PriSetTvrChkDirLightingColor", B(TvrChkDirLightingColor), O, C, 1, 2,
        kMsg59DF, nullptr, nullptr),
    SHARED("%d", 16, "TvrChkDirLightingPattern", "PriSetTvrChkDirLightingPattern", B(TvrChkDirLightingPattern), O, C,
        0, 4, kMsg59E0, nullptr, nullptr),
    ROW(17, "TvrChkDirPosX", "PriSetTvrChkDirPosX", TH, F(TvrChkDirPosX), O, C, -90, 90, kMsg59E1, nullptr, nullptr),
    ROW(18, "TvrChkDirPosY", "PriSetTvrChkDirPosY", TH, F(TvrChkDirPosY), O, C, -90, 90, kMsg59E2, nullptr, nullptr),
    ROW(19, "TvrChkDirScanAreaX", "PriSetTvrChkDirScanAreaX", SA, F(TvrChkDirScanAreaX), O, C, 0, 180, kMsg59E3,
        "Scan Area X", nullptr),
    ROW(20, "TvrChkDirScanAreaY", "PriSetTvrChkDirScanAreaY", SA, F(TvrChkDirScanAreaY), O, C, 0, 180, kMsg59E4,
        "Scan Area Y", nullptr),
    SHARED("%d", 21, "TvrMainVisionErrorRecoveryTimes", "SetTvrErrRecoveryTimes", B(TvrMainVisionErrorRecoveryTimes),
        O, C, 0, 99, kMsgB04B, nullptr, nullptr),
    SHARED("%d", 22, "TvrChkDirVisionErrorRecoveryTimes", "SetTvrDirErrRecoveryTimes",
        B(TvrChkDirVisionErrorRecoveryTimes), O, C, 0, 99, kMsgB04C, nullptr, nullptr),
    WOX_SHAPE_END,
};

// The die of a wafer part: stored as given (no range check, no finding); an empty text keeps the
// field.
#define DIE(id, item, func, f) \
    {id, item, item, func, &U::PriSetItem, F(f), O, 0, NC, 0, 0, 0, nullptr, nullptr, false, 0,                    \
     &wox::ReleaseProfile::diePickup, Args::Record, false, WholeRead::Held, 0, "%d", nullptr, nullptr, true}
// The numbers jump from 2 to 5, so a row's number is not its position in the array and must not be
// used as an index. Each row is tied to the diePickup member of the release profile.
const UnitRow PartShapeRows::kDie[] = {
    DIE(1, "UseShuttle", "PriSetUseShuttle", UseShuttle),
    DIE(2, "DoFlipSide", "PriSetDoFlipSide", DoFlipSide),
    DIE(5, "VisionProcessPattern", "PriSetVisionProcessPattern", VisionProcessPattern),
    DIE(6, "TopViewLightingColor", "PriSetTopViewLightingColor", TopViewLightingColor),
    DIE(7, "TopViewLightingPattern", "PriSetTopViewLightingPattern", TopViewLightingPattern),
    WOX_SHAPE_END,
};
#undef DIE

// Searches the tables in turn for an exact, case-sensitive match of the setter name. The result
// points into a static table, so the caller must not free it and may keep it; an unknown name
// gives null. Some names are spelled oddly, such as PriSetLowreRightX or PriSeCCGACheck, and
// callers have to use that spelling: after a correction in the row alone, the old name would no
// longer be found.
const UnitRow* PartShapeRows::Find(const char* setter) {
    // A table missing from this list is invisible to the look-up, even if it is used elsewhere, so
    // a new one has to be added here. The order matters only if two rows share a setter name, in
    // which case the earlier table wins. kProcProc belongs to the list although its rows are not
    // defined with the others above.
    static const UnitRow* const kTables[] = {kInfoBody, kInfoLead, kProcBody, kProcLead, kProcProc, kProcVision,
                                             kPinCheck, kCopla,    kFlux,     kMark,     k2DCodeCheck, kTvr,
                                             kDie};
    // strcmp must not be given a null pointer, so a missing name is answered like an unknown one.
    if (setter == nullptr) return nullptr;
    // The inner loop has no length to go by and ends at the row numbered 0. Without WOX_SHAPE_END
    // it would run past the array, and a real row numbered 0 would hide all rows after it.
    // PriSetDwellTime, for example, is found in the second row of kFlux, after every table listed
    // before it has been walked to its end.
    for (const UnitRow* table : kTables)
        for (const UnitRow* row = table; row->id != 0; ++row)
            if (std::strcmp(row->func, setter) == 0) return row;
    // Callers have to test for null before using the row.
    return nullptr;
}
