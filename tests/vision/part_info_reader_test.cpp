// The part-shape readers over one text job, read through the host reader and through the job
// image with the same results: the single-value getters of the generic and the override reader,
// the multi-line items, the codes they report and the long-value buffer.
#include "Readers/CVaArchivePartInfo.h"
#include "Readers/CVaArchivePartInfoOverride.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "PartInfoJob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using partinfo::Item;

// Holds one report as copied by Capture. The two texts are copied into strings, so a finding stays
// readable after the call that delivered it has returned.
struct Finding {
    std::uint32_t code, sub, layout;
    std::string severity, name;
};
std::vector<Finding> g_findings;
// Status handed to the getters of the value table only. It is separate from the fixture's st and
// no test looks at its content.
ERROR_INFO g_status;

// Turns a relay word into text. A word of 0 gives an empty string, because building a std::string
// from a null pointer is undefined; a finding therefore can't tell a null text from an empty one.
std::string Text(VaWord w) { return w != 0 ? reinterpret_cast<const char*>(w) : ""; }

// Stands in for the receiver of vision reports. The signature has twelve words, of which the first
// four are used: the address of an ERROR_INFO, the layout number and the addresses of two texts.
// The answer 1 is given whatever arrives.
std::int32_t Capture(VaWord status, VaWord layout, VaWord severity, VaWord name, VaWord, VaWord, VaWord, VaWord,
                     VaWord, VaWord, VaWord, VaWord) {
    const auto* st = reinterpret_cast<const ERROR_INFO*>(status);
    // The braces fill Finding by position, so this order has to follow the order of its fields.
    g_findings.push_back({st->ErrCode, st->SubErrCode, static_cast<std::uint32_t>(layout), Text(severity), Text(name)});
    return 1;
}

// Twelve column names, matching the twelve values in each data line of "ElementInfo" below. A
// column added here needs a value in both lines.
const std::string kElementColumns =
    "PGDELSN,PGDELX,PGDELY,PGDELPP,PGDELQ,PGDELP,PGDELW,PGDELL,PGDELWT,PGDELLT,PGDELCT,PGDELR";

// Builds the content of the job that every test reads. The expected numbers further down come from
// these texts, so changing one means changing the expectations too. "R0603" has generic and
// override items, "BARE" one item, and "LONG" values chosen by length: 1,100 and 2,000 characters,
// nine ("ShortText") and ten ("Ten chars!").
std::vector<Item> ShapeItems() {
    auto g = [](const char* section, const char* name, std::string value) {
        return Item{"R0603", "GENERIC", section, name, std::move(value)};
    };
    // The second field has to equal the name that the fixture's Override() passes to its reader;
    // otherwise the override items would not be found.
    auto o = [](const char* section, const char* name, std::string value) {
        return Item{"R0603", "OVERRIDE_WOX", section, name, std::move(value)};
    };
    // Line ends differ between the tables on purpose of the counts checked later: "ElementInfo"
    // uses CR LF with an empty line in the middle, "ElementInfoEX" mixes LF and CR LF, and some
    // tables end without a line end. Tidying them up would take those cases out of the tests.
    return {
        g("INFORMATION.BODY", "PTPFPBC", "3"),
        g("INFORMATION.BODY", "PTPSZBX", "-2.5"),
        g("INFORMATION.BODY", "PTPSZBY", "1.6"),
        g("INFORMATION.BODY", "PTPTLBX", "0.1"),
        g("INFORMATION.BODY", "PTPTLBY", "0.0005"),
        g("INFORMATION.LEAD", "ElementInfo",
          kElementColumns +
              "\r\n3,0.5,-0.5,1,4,0.5,0.25,0.8,0,0,0,4096\r\n\r\n0,-0.5,0.5,2,4,0.5,1.0,0.7,0.1,0.1,0.05,0"),
        g("INFORMATION.LEAD", "ElementInfoEX",
          "ELEMENTTYPE,PGDELFOT,CENTERTOLERANCEX,CENTERTOLERANCEY\n2,0.1,0.3,0.4\r\n1,0.2,0.5,0.6\n"),
        g("INFORMATION.LEAD", "PTPVIPL", "0"),
        g("PROCESS.BODY", "PTPVIMZTX", "0.123"),
        g("PROCESS.BODY", "PTPVIMZTY", "-1.234"),
        g("PROCESS.LEAD", "PTPTLCL", "4"),
        g("PROCESS.LEAD", "PTPVILB", "120"),
        g("PROCESS.LEAD", "PTPVILCA", "0"),
        g("PROCESS.LEAD", "LeadBrightnessVariance", "15"),
        g("PROCESS.PROCESS", "PENBLM", "-1.234"),
        g("PROCESS.PROCESS", "PTPCRPUX", "-1.234"),
        g("PROCESS.PROCESS", "PTPCRPUY", "1.5"),
        g("PROCESS.VISION", "PTPVICVT", "0"),
        g("PROCESS.VISION", "VisionSequence", "CoarseTypePOC,FineTypeSpecialLead"),
        g("PROCESS.VISION", "AreaSelectLighting", "5"),
        g("PROCESS.VISION", "AreaSelectShutterSpeed", "25"),
        g("PROCESS.VISION", "AreaSelectLightingBump", "0x10"),
        g("PROCESS.VISION", "AreaSelectShutterSpeedBump", "2"),
        g("PROCESS.VISION", "PTPVINOX", "0.5"),
        g("PROCESS.VISION", "PTPVINOY", "-0.5"),
        g("PROCESS.VISION", "BodyImageInfo",
          "CAMERATYPE, BODYIMAGESIZEX,BODYIMAGESIZEY,BODYIMAGEDATA\n9,2,2,\"QUJD\"\n0,4,4,\"QQ==\"\n26,1,1,\"QUI=\"\n"),
        g("PROCESS.VISION", "EnhancedMode", "1"),
        g("PROCESS.VISION", "SpecialLeadInfo",
          "CAMERATYPE,LEADINDEX,SPECIALLEADIMAGESIZEX,SPECIALLEADIMAGESIZEY,SPECIALLEADIMAGEDATA\n"
          "0,1,2,2,\"QQ==\"\n9,2,3,3,\"QUJD\"\n9,3,1,1,\"QUJDR\"\n"),
        g("PROCESS.VISION", "SpecialElementInfo",
          "CAMERATYPE,LEADINDEX,LIKELIHOOD_LIMIT,POSITION_X,POSITION_Y,POSITION_TOL_X,POSITION_TOL_Y,NUM_X,NUM_Y,"
          "PITCH_X,PITCH_Y\n9,4,0.75,1.5,-1.5,0.1,0.1,2,3,0.5,0.5\n0,5,0.5,1,1,1,1,1,1,1,1\n"),
        g("PROCESS.COPLANARITY", "Coplanarity3DEditor",
          "DontInspectList\r\nPGDELSN,PGDELX,PGDELY,PGDELPP,PGDELQ,PGDELP,PGDELW,PGDELL,PGDELR\r\n"
          "3,0.5,-0.5,1,4,0.5,0.25,0.8,4096"),
        g("PROCESS.COPLANARITY", "Coplanarity3DShutterSpeed", "1.5"),
        g("PROCESS.COPLANARITY", "Coplanarity3DTolerance", "0.05"),
        g("PROCESS.COPLANARITY", "Coplanarity3DCheckPoint", "15.9"),
        g("PROCESS.COPLANARITY", "Coplanarity3DCheckArea", "3"),
        g("PROCESS.COPLANARITY", "Coplanarity3DMeasurementMode", "1"),
        g("PROCESS.COPLANARITY", "Coplanarity3DTiltTolerance", "0.25"),
        g("PROCESS.PINCHECK", "PTPVIFPC", "9"),
        g("PROCESS.PINCHECK", "PTPVIFPL", "190"),
        g("PROCESS.PINCHECK", "PTPFPX1", "1.234"),
        g("PROCESS.PINCHECK", "PTPFPY1", "-1.234"),
        g("PROCESS.PINCHECK", "PTPFPX2", "0.5"),
        g("PROCESS.PINCHECK", "PTPFPY2", "-0.5"),
        g("PROCESS.PINCHECK", "PTPFPALGforBtmMark", "1"),
        g("PROCESS.PINCHECK", "PTPFPALGforBump", "2"),
        g("PROCESS.PINCHECK", "PTPFPALG", "0"),
        g("PROCESS.PINCHECK", "PTPFPCGA", "-1"),
        g("PROCESS.PINCHECK", "BrightnessInfo",
          "Id,Polarity,CCDLevel,UpperLeftX,UpperLeftY,LowerRightX,LowerRightY\n1,1,128,-0.5,0.5,0.5,-0.5\n"),
        g("PROCESS.PINCHECK", "UseSpecialLighting", "0"),
        g("PROCESS.PINCHECK", "ExposureTime", "3"),
        g("PROCESS.PINCHECK", "LightingPattern", "7"),
        g("PROCESS.VDE", "OddFormData",
          "LEVEL1,LEL+\nPOLARITY,IDENTIFER,TOPX,TOPY,CORNERX,CORNERY,BOTTOMX,BOTTOMY,CORNERRADIUS\n"
          "1,1,0.1,0.2,0.3,0.4,0.5,0.6,-2.5\n0,2,1,1,1,1,1,1,0.1\nLEVEL1,ARCEL+\n"
          "POLARITY,IDENTIFER,CENTERX,CENTERY,ARCRADIUS,STARTANGLE,ENDANGLE\n1,7,0.5,0.5,0.25,90,180\n"),
        g("PROCESS.PDW", "PartDataWizard",
          "ELEMENT,HEADER-\nFINDRATIO,0.8\nGAIN,200\nFINDFAILCOUNT,51\nELEMENT,ALIGNMENT+\nLINETYPE,X,Y,ANGLE,VF\n"
          "1,0.5,0.25,90,PA\n2,1.5,1.25,180,pa\nELEMENT,INSPECT+\nLINETYPE,X\n"),
        g("PROCESS.SOLDERPASTE", "HighBrightness", "200"),
        g("PROCESS.SOLDERPASTE", "LowBrightness", "50"),
        g("PROCESS.SOLDERPASTE", "DoCheck", "1"),
        g("PROCESS.SOLDERPASTE", "BridgeCheck", "1"),
        g("PROCESS.SOLDERPASTE", "BridgeBrightness", "80"),
        g("PROCESS.SOLDERPASTE", "SolderAreaBump",
          "SolBumpIndex,SolBumpSegX,SolBumpSegY,SolBumpPosX,SolBumpPosY\n1,2,3,0.5,-0.5\n3,4,4,1,1\n2,5,5\n"),
        g("PROCESS.SOLDERPASTE", "CheckInfo",
          "SolInfoIndex,SolInfoHighBright,SolInfoLowBright,SolInfoDoCheck\n1,200,20,1\n2,210,30,0\n"),
        g("PROCESS.2DCODECHK", "2DDoCheck", "1"),
        g("PROCESS.2DCODECHK", "2DType", "2"),
        g("PROCESS.2DCODECHK", "2DUpperLeftX", "-0.5"),
        g("PROCESS.2DCODECHK", "2DUpperLeftY", "0.5"),
        g("PROCESS.2DCODECHK", "2DLowerRightX", "0.5"),
        g("PROCESS.2DCODECHK", "2DLowerRightY", "-0.5"),
        g("PROCESS.2DCODECHK", "2DCameraShutterSpeed", "4"),
        g("PROCESS.2DCODECHK", "2DLightingPattern", "3"),
        g("PROCESS.2DCODECHK", "CellSize", "0.25"),
        o("PROCESS.PINCHECK", "PTPFPX1", "1.234"),
        o("PROCESS.VISION", "AreaSelectShutterSpeed", "30"),
        o("PROCESS.PDW", "PartDataWizard", "ELEMENT,ALIGNMENT+\nLINETYPE,X,Y\nELEMENT,INSPECT+\nLINETYPE,X\n1,2\n"),
        // A shape with one item only: the generic reader's defaults.
        Item{"BARE", "GENERIC", "INFORMATION.BODY", "PTPTLBX", "1"},
        // Values too long for a short read, and one long value.
        Item{"LONG", "GENERIC", "INFORMATION.BODY", "PTPFPBC", std::string(1100, '1')},
        Item{"LONG", "GENERIC", "PROCESS.VISION", "VisionSequence", std::string(1100, 'S')},
        Item{"LONG", "GENERIC", "PROCESS.VISION", "BodyImageInfo", std::string(2000, 'B')},
        Item{"LONG", "GENERIC", "PROCESS.VISION", "SpecialLeadInfo", "ShortText"},
        Item{"LONG", "GENERIC", "PROCESS.VISION", "SpecialElementInfo", "Ten chars!"},
    };
}

// Runs each TEST_P once per access mode: parameter 1 reads through the host reader, 2 through the
// job image. Expectations are shared, and where the modes differ the test asks Image().
class PartInfoReaders : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Has to come first: the relay below needs this object's data check record, and the
        // readers need its job handle.
        access = std::make_unique<partinfo::JobAccess>(GetParam(), partinfo::JobText(ShapeItems()));
        SetVisionRelay(&access->DataCheck(), &Capture);
        // The findings are global and outlive a test, so reports of an earlier test would
        // otherwise be counted in this one.
        g_findings.clear();
        // The pool is a single instance shared by the whole program, so it is created for each
        // test and deleted in TearDown. If creation fails, the fatal assertion keeps the test body
        // from running.
        ASSERT_EQ(CVaDRamAlloc::GetInstance()->CreatePool(&st), 1);
    }
    // The tests hold their readers in local variables, so these are destroyed before the pool and
    // the job access go away here.
    void TearDown() override {
        CVaDRamAlloc::GetInstance()->DeletePool(&st);
        access.reset();
    }
    // Makes a generic reader. The result starts at -1, so a constructor that never writes it is
    // noticed. A result of 1 does not mean that the shape exists: "NOSUCH" is expected to give 1
    // as well.
    std::unique_ptr<CVaArchivePartInfo> Generic(const char* shape) {
        std::int32_t result = -1;
        auto r = std::make_unique<CVaArchivePartInfo>(shape, access->Job(), &st, &result);
        EXPECT_EQ(result, 1);
        return r;
    }
    // Same as Generic(), with the override name as an additional argument. The reader is returned
    // even if the result check fails, since EXPECT_EQ does not stop the test.
    std::unique_ptr<CVaArchivePartInfoOverride> Override(const char* shape) {
        std::int32_t result = -1;
        auto r = std::make_unique<CVaArchivePartInfoOverride>(shape, access->Job(), "OVERRIDE_WOX", &st, &result);
        EXPECT_EQ(result, 1);
        return r;
    }
    bool Image() const { return GetParam() == 2; }
    std::unique_ptr<partinfo::JobAccess> access;
    // Shared by the pool calls, the constructors and most getter calls of a test. It keeps its
    // content between calls, so tests that check a code set it to {} first.
    ERROR_INFO st{};
};

// One single-value getter: calls it with the destination preset to `bits` and hands back its
// 32 bits after the call.
using Call = std::function<std::int32_t(BVaArchivePartInfo&, std::uint32_t& bits, ERROR_INFO*)>;

// Wraps a getter of any integer width so that all fit one table. The preset is cut to T on the way
// in: for a 16-bit T, 0x5A5A5A5A becomes 0x5A5A, and that is also what comes back if the getter
// writes nothing.
template <class T>
Call Value(std::int32_t (BVaArchivePartInfo::*getter)(T*, ERROR_INFO*)) {
    return [getter](BVaArchivePartInfo& r, std::uint32_t& bits, ERROR_INFO* st) {
        T v = static_cast<T>(bits);
        // The call goes through a reference to the base class; a member pointer to a virtual
        // function still reaches the version of the object's real class.
        const std::int32_t answer = (r.*getter)(&v, st);
        // A negative value of a signed T is extended to 32 bits here: -1 comes back as 0xFFFFFFFF,
        // which is what U(-1) yields.
        bits = static_cast<std::uint32_t>(v);
        return answer;
    };
}

// Does the same as Value for getters that write into a 2D code record. Only the chosen field is
// preset and read back; the rest of the record starts at zero and is not compared, so a write to a
// wrong field shows up only as an unchanged preset.
template <class T>
Call Code2D(std::int32_t (BVaArchivePartInfo::*getter)(VaBottom2DCodeRecord*, ERROR_INFO*),
            T VaBottom2DCodeRecord::*field) {
    return [getter, field](BVaArchivePartInfo& r, std::uint32_t& bits, ERROR_INFO* st) {
        VaBottom2DCodeRecord record{};
        record.*field = static_cast<T>(bits);
        const std::int32_t answer = (r.*getter)(&record, st);
        bits = static_cast<std::uint32_t>(record.*field);
        return answer;
    };
}

// Preset for every destination. A row that expects this value states that the getter must leave
// the caller's variable alone.
constexpr std::uint32_t kUntouched = 0x5A5A5A5A;
// Lets the table hold signed results in unsigned columns: U(-1220) is 0xFFFFFB3C.
constexpr std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// One getter with its expected outcome for three readers, so a single table covers generic,
// override and missing items.
struct ValueRow {
    // More than a label for failure messages: the checks below compare it to pick special cases.
    // Renaming "bridge check" or changing the start of the "bridge" and "part logical" rows
    // changes what is tested.
    const char* what;
    Call call;
    std::uint32_t generic;        // R0603's value (answer 1)
    std::uint32_t override;       // the override reader's (kUntouched: not written)
    // Rows that count as shared in the override pass are expected to answer 0 there instead of
    // this value.
    std::int32_t overrideAnswer;
    std::uint32_t bare;           // the generic reader without the item
    std::int32_t bareAnswer;
};

// Runs the whole table three times, over the generic reader, the override reader and a shape that
// lacks nearly all items.
TEST_P(PartInfoReaders, SingleValuesOfGenericOverrideAndMissingItems) {
    using B = BVaArchivePartInfo;
    using R2 = VaBottom2DCodeRecord;
    // The rounding marks in the names explain the numbers. The text "-1.234" is expected as -1234
    // under M, -1230 under M10 and -1220 under M10+. The last fits adding half a step whatever the
    // sign and cutting towards zero: -1234 + 5 = -1229, then -1220. In the same way "-0.5" gives
    // -490, while "0.5" gives 500. In the two bare columns, answer 0 means no value was obtained,
    // and 1 goes with a default such as 10000 for the 3D shutter. "BARE" has the item for "body
    // tol x", hence 1000.
    const std::vector<ValueRow> rows = {
        {"select lighting", Value(&B::GetSelectLighting), 5, kUntouched, 1, 0, 0},
        {"select shutter 25 ms", Value(&B::GetSelectShutterSpeed), 25000, 30000, 1, 0, 0},
        {"select lighting 2 hex", Value(&B::GetSelectLightingSecond), 16, kUntouched, 1, 0, 0},
        {"select shutter 2", Value(&B::GetSelectShutterSpeedSecond), 2000, kUntouched, 0, 0, 0},
        {"vision type", Value(&B::GetVisionType), 0, kUntouched, 1, kUntouched, 0},
        {"body polar", Value(&B::GetBodyPolar), 3, kUntouched, 1, kUntouched, 0},
        {"min segments", Value(&B::GetMinNumSeg), 4, kUntouched, 1, kUntouched, 0},
        {"backlight x M10+", Value(&B::GetBacklightX), U(-1220), kUntouched, 1, kUntouched, 0},
        {"backlight y same item", Value(&B::GetBacklightY), U(-1220), kUntouched, 1, kUntouched, 0},
        {"body size x M", Value(&B::GetBodySizeX), U(-2500), kUntouched, 1, kUntouched, 0},
        {"body size y", Value(&B::GetBodySizeY), 1600, kUntouched, 1, kUntouched, 0},
        {"body tol x", Value(&B::GetBodySizeTolX), 100, kUntouched, 1, 1000, 1},
        {"body tol y half up", Value(&B::GetBodySizeTolY), 1, kUntouched, 1, kUntouched, 0},
        {"pickup x M10", Value(&B::GetPickupX), U(-1230), kUntouched, 1, kUntouched, 0},
        {"pickup y M10", Value(&B::GetPickupY), 1500, kUntouched, 1, kUntouched, 0},
        {"lead brightness", Value(&B::GetLeadBrightness), 120, kUntouched, 1, kUntouched, 0},
        {"brightness max", Value(&B::GetLeadBrightnessMax), 200, kUntouched, 1, 0, 1},
        {"brightness min", Value(&B::GetLeadBrightnessMin), 50, kUntouched, 1, 0, 1},
        {"solder paste check", Value(&B::GetSolderPasteCheck), 1, kUntouched, 0, 0, 1},
        {"model tol x M10+", Value(&B::GetModelSizeTolX), 120, kUntouched, 1, kUntouched, 0},
        {"model tol y M10+", Value(&B::GetModelSizeTolY), U(-1220), kUntouched, 1, kUntouched, 0},
        {"vision offset x", Value(&B::GetVisionOffsetX), 500, kUntouched, 1, 0, 0},
        {"vision offset y", Value(&B::GetVisionOffsetY), U(-490), kUntouched, 1, 0, 0},
        {"3D shutter R3", Value(&B::GetCoplanarity3DShutterSp), 1500, kUntouched, 1, 10000, 1},
        {"3D tolerance R3", Value(&B::GetCoplanarity3DTolerance), 50, kUntouched, 1, 100, 1},
        {"3D tilt R2", Value(&B::GetCoplanarity3DTiltTolerance), 25, kUntouched, 1, 0, 1},
        {"3D check point T", Value(&B::GetCoplanarity3DCheckPoint), 15, kUntouched, 1, 15, 1},
        {"3D check area", Value(&B::GetCoplanarity3DCheckArea), 3, kUntouched, 1, 0, 1},
        {"3D mode", Value(&B::GetCoplanarity3DMeasurementMode), 1, kUntouched, 1, 0, 1},
        {"pin check mode", Value(&B::GetPinCheckMode), 9, kUntouched, 1, 0, 0},
        {"pin ccd level", Value(&B::GetPinCheckCcdLevel), 190, kUntouched, 1, kUntouched, 0},
        {"pin x1: G M, O M10", Value(&B::GetPinCheckUpperLeftX), 1234, 1230, 1, kUntouched, 0},
        {"pin y1", Value(&B::GetPinCheckUpperLeftY), U(-1234), kUntouched, 1, kUntouched, 0},
        {"pin x2", Value(&B::GetPinCheckLowerRightX), 500, kUntouched, 1, kUntouched, 0},
        {"pin y2", Value(&B::GetPinCheckLowerRightY), U(-500), kUntouched, 1, kUntouched, 0},
        {"pin bottom mark", Value(&B::GetPinCheckIsBottomMark), 1, kUntouched, 1, kUntouched, 0},
        {"pin bump", Value(&B::GetPinCheckIsBump), 2, kUntouched, 1, kUntouched, 0},
        {"pin mark", Value(&B::GetPinCheckIsMark), 0, kUntouched, 1, kUntouched, 0},
        {"pin CCGA signed", Value(&B::GetPinCheckIsCCGA), U(-1), kUntouched, 1, kUntouched, 0},
        {"special lighting", Value(&B::GetPinCheckSpLighting), 0, kUntouched, 1, 1, 1},
        {"pin shutter ms", Value(&B::GetPinCheckShutterSpeed), 3000, kUntouched, 1, 0, 1},
        {"pin lighting", Value(&B::GetPinCheckLighting), 7, kUntouched, 1, 0, 1},
        {"2D read flag", Value(&B::GetBottom2DReadFlag), 1, kUntouched, 0, 0, 0},
        {"2D x start", Code2D(&B::GetBottom2DWindowXs, &R2::windowXStart), U(-500), kUntouched, 1, kUntouched, 0},
        {"2D y start", Code2D(&B::GetBottom2DWindowYs, &R2::windowYStart), 500, kUntouched, 1, kUntouched, 0},
        {"2D x end", Code2D(&B::GetBottom2DWindowXe, &R2::windowXEnd), 500, kUntouched, 1, kUntouched, 0},
        {"2D y end", Code2D(&B::GetBottom2DWindowYe, &R2::windowYEnd), U(-500), kUntouched, 1, kUntouched, 0},
        {"2D type", Code2D(&B::GetBottom2DCodeType, &R2::codeType), 2, kUntouched, 1, kUntouched, 0},
        {"2D shutter ms", Code2D(&B::GetBottom2DShutterSpeed, &R2::shutterSpeed), 4000, kUntouched, 1, kUntouched, 0},
        {"2D lighting", Code2D(&B::GetBottom2DLighting, &R2::lightingPattern), 3, kUntouched, 1, kUntouched, 0},
        {"2D cell size", Code2D(&B::GetBottom2DCellSize, &R2::cellSize), 250, kUntouched, 1, kUntouched, 1},
        {"enhanced mode", Value(&B::GetEnhancedMode), 1, kUntouched, 1, 0, 1},
        {"zero getter", Value(&B::GetZeroValue), 0, 0, 1, 0, 1},
        {"bridge check", Value(&B::GetBridgeCheck), 1, 1, 1, kUntouched & 0xFFFF, 0},
        {"bridge brightness", Value(&B::GetBridgeBrightness), 80, 80, 1, kUntouched, 0},
        {"part logical level", Value(&B::GetPartLogicalLevel), 15, 15, 1, kUntouched, 0},
    };
    // Readers are used one at a time: each one's construction sets the section access up anew.
    auto each = [&rows](BVaArchivePartInfo& reader, auto check) {
        for (const ValueRow& row : rows) {
            // Preset anew for each row, so that a getter which writes nothing can't pass with the
            // value of the row before.
            std::uint32_t bits = kUntouched;
            const std::int32_t answer = row.call(reader, bits, &g_status);
            check(row, answer, bits);
        }
    };
    // The reader is a temporary that lives until the end of this statement. It is gone before the
    // next one is constructed, which keeps to the rule of one reader at a time.
    each(*Generic("R0603"), [](const ValueRow& row, std::int32_t answer, std::uint32_t bits) {
        EXPECT_EQ(answer, 1) << row.what;
        EXPECT_EQ(bits, row.generic) << row.what;
    });
    // An absent override item mostly gives answer 1 with the destination unwritten, so the generic
    // value already in it stays in force. Items that the override does have replace it: the
    // shutter text "30" gives 30000, and "1.234" for pin x1 gives 1230 where the generic reader
    // gives 1234.
    each(*Override("R0603"), [](const ValueRow& row, std::int32_t answer, std::uint32_t bits) {
        // The bridge and level getters are shared ones: the override gives nothing of them here.
        const std::string what = row.what;
        // rfind with position 0 can match at the start only, so this is a prefix test. It selects
        // "bridge check", "bridge brightness" and "part logical level".
        const bool shared = what.rfind("bridge", 0) == 0 || what.rfind("part logical", 0) == 0;
        EXPECT_EQ(answer, shared ? 0 : row.overrideAnswer) << row.what;
        // For the shared getters only the answer 0 is checked, not what is left in the
        // destination.
        if (!shared) {
            EXPECT_EQ(bits, row.override) << row.what;
        }
    });
    each(*Generic("BARE"), [](const ValueRow& row, std::int32_t answer, std::uint32_t bits) {
        EXPECT_EQ(answer, row.bareAnswer) << row.what;
        // "bridge check" is compared in its low 16 bits only, where an unwritten destination shows
        // 0x5A5A, the value in its row. All other rows are compared in full.
        EXPECT_EQ(bits & (std::string(row.what) == "bridge check" ? 0xFFFFu : ~0u), row.bare) << row.what;
    });
    // A missing item is not reported through the relay, even where the getter answers 0. The
    // caller learns of it from the answer and the status.
    EXPECT_TRUE(g_findings.empty());
}

TEST_P(PartInfoReaders, LeadLimitsTextsAndStatus) {
    // A recognisable start value separates three outcomes of the text getters: a text from the
    // job, a null pointer, and a pointer left as it was.
    const char* text = "keep";
    std::int32_t value = 0;
    {
        auto generic = Generic("R0603");
        // The lead limits are not returned to the caller. These getters store them in the reader,
        // and LeadCheckArea() and LeadPitchLimit() hand them out afterwards.
        EXPECT_EQ(generic->GetLeadCheckArea(&st), 1);
        EXPECT_EQ(generic->GetLeadPitchLimit(&st), 1);
        EXPECT_EQ(generic->LeadCheckArea(), 30u);  // a value of 0 becomes 30
        EXPECT_EQ(generic->LeadPitchLimit(), 30u);
        EXPECT_EQ(generic->GetVisionSequence(&text, &st), 1);
        EXPECT_STREQ(text, "CoarseTypePOC,FineTypeSpecialLead");
        // A successful read leaves the status as the caller set it.
        st = {0x77, 0x88};
        EXPECT_EQ(generic->GetVisionType(&value, &st), 1);
        EXPECT_EQ(st.ErrCode, 0x77u);
        EXPECT_EQ(st.SubErrCode, 0x88u);
    }
    {
        // The override reader keeps the generic values handed to it when its item is absent.
        auto override = Override("R0603");
        // Has to come before GetLeadCheckArea, which then finds no override item and leaves the 45
        // in place instead of setting the default 30.
        override->SetLeadLimits(45, 55);
        EXPECT_EQ(override->GetLeadCheckArea(&st), 1);
        EXPECT_EQ(override->LeadCheckArea(), 45u);
        // The two text getters of the override reader differ for an absent item. This one sets the
        // pointer to null, while GetCoplanarity3DEditor below does not touch it, so its caller
        // must have set the pointer beforehand. Both answer 1.
        EXPECT_EQ(override->GetVisionSequence(&text, &st), 1);
        EXPECT_EQ(text, nullptr);
        text = "keep";
        EXPECT_EQ(override->GetCoplanarity3DEditor(&text, &st), 1);
        EXPECT_STREQ(text, "keep");
    }
    auto bare = Generic("BARE");
    EXPECT_EQ(bare->GetLeadCheckArea(&st), 1);
    EXPECT_EQ(bare->LeadCheckArea(), 30u);
    // In the generic reader a missing editor text is no failure: the answer is 1 and the pointer
    // becomes null.
    EXPECT_EQ(bare->GetCoplanarity3DEditor(&text, &st), 1);
    EXPECT_EQ(text, nullptr);
    // Why no text came: 210 for an absent section (in the image), the read's 97 for a missing item.
    st = {};
    // "BARE" has the section INFORMATION.BODY only. The vision type lies in another section, so
    // the image reports the section as absent, whereas the body size below lies in the existing
    // one and gives 97 in both modes.
    EXPECT_EQ(bare->GetVisionType(&value, &st), 0);
    EXPECT_EQ(st.ErrCode, Image() ? 210u : 97u);
    st = {};
    // The getter takes an unsigned pointer. Accessing a signed integer through its unsigned
    // counterpart is allowed by the language.
    EXPECT_EQ(bare->GetBodySizeY(reinterpret_cast<std::uint32_t*>(&value), &st), 0);
    EXPECT_EQ(st.ErrCode, 97u);
    EXPECT_TRUE(g_findings.empty());
}

// Follows the order of calls for element records: the two lead limits, the read states, the
// element count, the records and then their extension. Afterwards the same records are matched
// against the don't-inspect list.
TEST_P(PartInfoReaders, ElementsAndTheDontInspectList) {
    auto r = Generic("R0603");
    // The limits have to be in the reader before GetElementInfo, which puts the check area into
    // the records and works out the pitch limit: 30 % of 500 gives 150.
    ASSERT_EQ(r->GetLeadCheckArea(&st), 1);
    ASSERT_EQ(r->GetLeadPitchLimit(&st), 1);
    // The two states reappear in each record's flags, checked below as kCheckArea 0 and
    // kPitchLimit 1.
    r->SetLeadReadStates(0, 1);
    std::uint32_t count = 99;
    ASSERT_EQ(r->GetElementNum(&count, &st), 1);
    // Fatal on purpose of the array below, which has room for exactly two records.
    ASSERT_EQ(count, 2u);  // CR LF and the empty line between count as line ends
    VaShapeRecordF e[2];
    for (auto& x : e) x.Init();
    ASSERT_EQ(r->GetElementInfo(e, count, &st), 1);
    // Comes after GetElementInfo, because the option bits that decide whether the extension's
    // centre tolerances apply are part of the main table.
    ASSERT_EQ(r->GetElementInfoEx(e, count, &st), 1);
    // The value 1 in PGDELPP is expected as 90000, and the 2 in the second line as 180000.
    EXPECT_EQ(e[0].sideAngle, 90000u);
    EXPECT_EQ(e[0].x, 500);
    EXPECT_EQ(e[0].y, -500);
    // The job gives 0 as tolerance, so it is derived: 30 % of 250 is 75, which is raised to 100.
    // For the length, 30 % of 800 is 240 and stands as it is.
    EXPECT_EQ(e[0].widthTolerance, 100);   // 30 % of 0.25 mm, at least 100
    EXPECT_EQ(e[0].lengthTolerance, 240);
    EXPECT_EQ(e[0].leadCheckArea, 30u);
    EXPECT_EQ(e[0].pitchLimit, 150);       // 30 % of the pitch 0.5 mm
    EXPECT_EQ(e[0].flags[VaShapeRecordF::kCheckArea], 0);
    EXPECT_EQ(e[0].flags[VaShapeRecordF::kPitchLimit], 1);
    EXPECT_EQ(e[0].elementType, 2u);
    EXPECT_EQ(e[0].fot, 100);
    // The last column holds 4096, which is 0x1000, so 0.3 and 0.4 from the extension replace the 0
    // of PGDELCT.
    EXPECT_EQ(e[0].centreTolX, 300);       // option bit 0x1000: the extension's tolerances
    EXPECT_EQ(e[0].centreTolY, 400);       // the CR behind it is no part of the number
    EXPECT_EQ(e[1].sideAngle, 180000u);
    // Here the job gives 0.1 itself, and that is used; 30 % of the width 1.0 would have been 300.
    EXPECT_EQ(e[1].widthTolerance, 100);
    EXPECT_EQ(e[1].centreTolX, 50);        // no option bit: "PGDELCT" stays
    EXPECT_EQ(e[1].elementType, 1u);

    const char* copla = nullptr;
    ASSERT_EQ(r->GetCoplanarity3DEditor(&copla, &st), 1);
    // The list functions work on a copy, so the text held by the reader is not exposed to them.
    // Both calls get the same copy, the count first and then the records.
    std::vector<char> copy(copla, copla + std::strlen(copla) + 3);  // two spare bytes
    ASSERT_EQ(r->GetCoplaDontInspNum(copy.data(), &count, &st), 1);
    ASSERT_EQ(count, 1u);
    VaDontInspectRecord keys[1]{};
    ASSERT_EQ(r->GetCoplaDontInspInfo(count, copy.data(), keys, &st), 1);
    // The key repeats the position, size and option values of the first element, so it matches
    // that one and not the second.
    EXPECT_EQ(e[0].MatchesDontInspect(keys[0]), 1);
    EXPECT_EQ(e[1].MatchesDontInspect(keys[0]), 0);

    // Without "ElementInfo" the generic reader fails, the override reader leaves the records.
    r.reset();
    auto bare = Generic("BARE");
    EXPECT_EQ(bare->GetElementNum(&count, &st), 0);
    // On failure the count is set to 0 and does not keep its earlier value, so a caller that
    // ignores the answer loops over nothing.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(bare->GetElementInfo(e, 2, &st), 0);
    EXPECT_EQ(bare->GetElementInfoEx(e, 2, &st), 1);  // no extension: element type 0
    EXPECT_EQ(e[0].elementType, 0u);
    bare.reset();
    auto override = Override("R0603");
    EXPECT_EQ(override->GetElementInfo(e, 2, &st), 1);
    // The angle is still the one from the first read: neither the failed generic call nor the
    // override call has changed it.
    EXPECT_EQ(e[0].sideAngle, 90000u);
}

TEST_P(PartInfoReaders, ModelsOfOddFormData) {
    auto r = Generic("R0603");
    // Has to come first: it goes through the whole "OddFormData" text, and the three count getters
    // below only hand out what it found.
    ASSERT_EQ(r->GetModelNum(&st), 1);
    // The rectangle count starts at 7 so that the expected 0 proves it was written; the job has no
    // such block.
    std::uint32_t l = 0, arc = 0, rect = 7;
    EXPECT_EQ(r->GetLmodelNum(&l, &st), 1);
    EXPECT_EQ(r->GetArcmodelNum(&arc, &st), 1);
    EXPECT_EQ(r->GetRectmodelNum(&rect, &st), 1);
    EXPECT_EQ(l, 2u);
    EXPECT_EQ(arc, 1u);
    EXPECT_EQ(rect, 0u);
    std::uint32_t again = 0;
    EXPECT_EQ(r->GetLmodelNum(&again, &st), 1);
    EXPECT_EQ(again, 1u);  // each count getter is asked once per GetModelNum

    VaShapeRecordE lm[2];
    for (auto& x : lm) x.Init();
    ASSERT_EQ(r->GetLmodel(lm, l, &st), 1);
    EXPECT_EQ(lm[0].topX, 100);
    EXPECT_EQ(lm[0].bottomY, 600);
    // The text is "-2.5". Adding half a unit to -2500 gives -2499.5, and cutting towards zero
    // leaves -2499. A positive value such as 0.1 comes out as the expected 100.
    EXPECT_EQ(lm[0].cornerRadius, -2499);  // M+ has no sign test
    EXPECT_EQ(lm[0].cornerRadiusFlag, 0);
    EXPECT_EQ(lm[1].identifier, 2u);
    VaShapeRecordA a[1];
    a[0].Init();
    ASSERT_EQ(r->GetArcmodel(a, arc, &st), 1);
    EXPECT_EQ(a[0].identifier, 7u);
    // Angles are scaled by 1000 like lengths: "90" becomes 90000.
    EXPECT_EQ(a[0].startAngle, 90000);
    EXPECT_EQ(a[0].arcRadius, 250);
    EXPECT_EQ(a[0].centreXFlag, 0);

    // No "OddFormData": the generic reader clears its counts and fails, the override keeps them.
    r.reset();
    auto bare = Generic("BARE");
    EXPECT_EQ(bare->GetModelNum(&st), 0);
    EXPECT_EQ(bare->GetLmodel(lm, 1, &st), 0);
    bare.reset();
    auto override = Override("R0603");
    // Both readers answer 0 for a missing item, so this call does not tell them apart. The
    // difference shows in GetLmodel, which fails in the generic reader and succeeds in the
    // override reader.
    EXPECT_EQ(override->GetModelNum(&st), 0);
    EXPECT_EQ(override->GetLmodel(lm, 1, &st), 1);
}

TEST_P(PartInfoReaders, TemplatesOfPartDataWizard) {
    auto r = Generic("R0603");
    // Counts the lines of the three parts in one go and has to precede the three count getters and
    // GetTemplateLine.
    ASSERT_EQ(r->GetTemplateLineNum(&st), 1);
    std::uint32_t h = 0, a = 0, i = 9;
    EXPECT_EQ(r->GetHeaderLineNum(&h, &st), 1);
    EXPECT_EQ(r->GetPosLineNum(&a, &st), 1);
    EXPECT_EQ(r->GetChkLineNum(&i, &st), 1);
    // The header part has no column-name line: its three lines are name and value pairs and all
    // count. In the alignment part the LINETYPE line is left out, so two remain.
    EXPECT_EQ(h, 3u);
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(i, 0u);  // the inspection part holds its column-name line only
    VaTemplateLine lines[2];
    // Lines and model are cleared first because values that are absent or out of range are not
    // written; the fail count below shows this by staying 0.
    for (auto& x : lines) x.Clear();
    VaModelRecord model;
    model.Clear();
    // The model does not bring its own storage for lines. The caller attaches an array with room
    // for the counted alignment lines; none is attached for inspection lines, as their count is 0.
    model.alignmentLines = lines;
    ASSERT_EQ(r->GetTemplateLine(&model, h, a, i, &st), 1);
    EXPECT_DOUBLE_EQ(model.findRatio, 0.8);
    EXPECT_DOUBLE_EQ(model.gain, 1.0);  // present: 1.0 whatever its value
    EXPECT_EQ(model.findFailCount, 0);  // 51 is outside 0 to 50
    EXPECT_EQ(lines[0].lineType, 1);
    EXPECT_DOUBLE_EQ(lines[0].angle, 90.0);
    EXPECT_EQ(lines[0].vf, 6u);  // "PA"
    EXPECT_EQ(lines[1].vf, 0u);  // "pa": pass modes are case-sensitive
    EXPECT_DOUBLE_EQ(lines[1].y, 1.25);

    r.reset();
    auto override = Override("R0603");
    ASSERT_EQ(override->GetTemplateLineNum(&st), 1);
    EXPECT_EQ(override->GetPosLineNum(&a, &st), 1);
    EXPECT_EQ(override->GetChkLineNum(&i, &st), 1);
    EXPECT_EQ(a, 0u);  // the alignment part's column-name line alone counts no line
    // In the override text the inspection part has one data line, "1,2", behind its column names.
    EXPECT_EQ(i, 1u);
    // Without the item the counts are 0 and the gain keeps its cleared value.
    override.reset();
    auto bare = Generic("BARE");
    EXPECT_EQ(bare->GetTemplateLineNum(&st), 1);
    EXPECT_EQ(bare->GetHeaderLineNum(&h, &st), 1);
    EXPECT_EQ(h, 0u);
    // Removes the gain of 1.0 from the first read, so the 0.0 checked below can only mean that
    // nothing was written.
    model.Clear();
    EXPECT_EQ(bare->GetTemplateLine(&model, 0, 0, 0, &st), 1);
    EXPECT_DOUBLE_EQ(model.gain, 0.0);
}

TEST_P(PartInfoReaders, BodyImageSpecialLeadsAndElements) {
    auto r = Generic("R0603");
    std::uint32_t n = 0;
    ASSERT_EQ(r->GetBodyImageNum(&n, &st), 1);
    ASSERT_EQ(n, 3u);
    // One search by camera type with its expected outcome. A camera of -1 with no bytes stands for
    // a record that nothing was found for.
    struct Case {
        std::int32_t wanted, answer, camera;
        std::vector<std::uint8_t> bytes;
    };
    // w 0: the type-9 line is taken, then the type-0 line replaces it and ends the search.
    for (const Case& c : {Case{0, 1, 0, {65}}, Case{9, 1, 9, {65, 66, 67}}, Case{26, 1, 26, {65, 66}},
                          Case{5, 0, -1, {}}}) {
        // A new record for each case, so no image of an earlier search can pass for a result of
        // this one.
        VaBodyImageRecord image;
        ASSERT_EQ(image.Init(), 1);
        EXPECT_EQ(r->GetBodyImageInfo(&image, n, c.wanted, &st), c.answer) << c.wanted;
        EXPECT_EQ(image.cameraType, c.camera) << c.wanted;
        // The byte count follows from the decoded text, not from the image size given in the line:
        // the 4 by 4 line with "QQ==" yields the single byte 65. If nothing was found, the range
        // is empty and equals the empty list.
        EXPECT_EQ(std::vector<std::uint8_t>(image.imageBytes, image.imageBytes + image.imageByteCount), c.bytes);
        // Comes after the comparison, which still needs the bytes. Every Init in this loop is
        // paired with one Release.
        image.Release();
    }

    ASSERT_EQ(r->GetSpecialLeadNum(&n, &st), 1);
    ASSERT_EQ(n, 3u);
    VaSpecialLeadRecord leads[3];
    // All three records are initialised although only one gets filled, because the loop after the
    // checks releases all three.
    for (auto& x : leads) x.Init();
    // w 0 accepts camera type 9 only; the third line's 5-character data does not decode.
    EXPECT_EQ(r->GetSpecialLeadInfo(leads, &n, 0, &st), 1);
    // The count works both ways: it goes in as 3, the lines available, and comes back as the
    // number of records filled. Line one has type 0, line three fails to decode, so line two ends
    // up in the first record.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(leads[0].cameraType, 9);
    EXPECT_EQ(leads[0].leadIndex, 2u);
    EXPECT_EQ(leads[0].imageByteCount, 3u);
    for (auto& x : leads) x.Release();

    ASSERT_EQ(r->GetSpecialElementNum(&n, &st), 1);
    ASSERT_EQ(n, 2u);
    // These records need neither Init nor Release in this test; they start zeroed.
    VaSpecialElementRecord elements[2]{};
    EXPECT_EQ(r->GetSpecialElementInfo(elements, &n, 0, &st), 1);
    // The second line has camera type 0 and is passed over when 0 is wanted, just as for the
    // special leads.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(elements[0].leadIndex, 4u);
    EXPECT_DOUBLE_EQ(elements[0].likelihoodLimit, 0.75);
    EXPECT_EQ(elements[0].positionY, -1500);
    EXPECT_EQ(elements[0].numberY, 3u);

    // The override reader does not read these items.
    r.reset();
    auto override = Override("R0603");
    n = 5;
    EXPECT_EQ(override->GetBodyImageNum(&n, &st), 1);
    // The answer is 1 although nothing was read, so the count must have been set by the caller
    // before.
    EXPECT_EQ(n, 5u);
    // A text shorter than 10 characters is none; ten characters are one.
    override.reset();
    auto longShape = Generic("LONG");
    // "ShortText" has nine characters and counts as missing, so the getter fails. The ten
    // characters of the next item are accepted as a text, but it has no data lines, which gives
    // answer 1 with count 0.
    EXPECT_EQ(longShape->GetSpecialLeadNum(&n, &st), 0);
    EXPECT_EQ(longShape->GetSpecialElementNum(&n, &st), 1);
    EXPECT_EQ(n, 0u);
}

TEST_P(PartInfoReaders, BrightnessChecksAndSolderAreas) {
    auto r = Generic("R0603");
    std::uint32_t n = 0;
    ASSERT_EQ(r->GetBrightCheckNum(&n, &st), 1);
    ASSERT_EQ(n, 1u);
    VaBrightCheckRecord bright[1]{};
    ASSERT_EQ(r->GetBrightCheckInfo(bright, n, &st), 1);
    EXPECT_EQ(bright[0].ccdLevel, 128u);
    EXPECT_EQ(bright[0].upperLeftX, -500);
    // No column of the table holds a 9, so this value is not taken from the line.
    EXPECT_EQ(bright[0].kind, 9u);
    EXPECT_EQ(bright[0].flags[6], kVaNotRead);  // "Id" is read and ignored
    EXPECT_EQ(bright[0].flags[0], 0);

    ASSERT_EQ(r->GetSolderInfoNum(&n, &st), 1);
    // The check table has two lines and the bump table three; the expected count of areas is 2.
    ASSERT_EQ(n, 2u);
    VaSolderCheckRecord areas[2];
    for (auto& x : areas) x.Init();
    // The index in the first column starts at 1 and selects the record: line "1,..." goes to
    // areas[0], line "2,..." to areas[1]. The order of the lines in the text does not matter for
    // that.
    ASSERT_EQ(r->GetSolderAreaBump(areas, n, &st), 1);
    ASSERT_EQ(r->GetSolderCheckInfo(areas, n, &st), 1);
    EXPECT_EQ(areas[0].bumpArea.bumpsY, 3u);
    EXPECT_EQ(areas[0].bumpArea.xPos, 500);
    EXPECT_EQ(areas[0].areaFlag, 0);
    // Area 3 does not exist: its line is dropped, but the working record keeps its values, which
    // the next line does not name.
    EXPECT_EQ(areas[1].bumpArea.bumpsX, 5u);
    // The line for area 2 is "2,5,5" and ends before the positions. The 1000 is the "1" of the
    // dropped area 3 line before it.
    EXPECT_EQ(areas[1].bumpArea.xPos, 1000);
    EXPECT_EQ(areas[0].highBrightness, 200u);
    EXPECT_EQ(areas[1].lowBrightness, 30u);
    EXPECT_EQ(areas[1].doCheck, 0);
    EXPECT_EQ(areas[0].doCheck, 1);

    r.reset();
    auto bare = Generic("BARE");
    // The two tables differ when missing: no brightness table is a success with count 0, but no
    // solder table makes both solder getters fail.
    EXPECT_EQ(bare->GetBrightCheckNum(&n, &st), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(bare->GetSolderInfoNum(&n, &st), 0);
    EXPECT_EQ(bare->GetSolderAreaBump(areas, 2, &st), 0);
}

// Follows one reader through values of different length to check when its text buffer is replaced
// and when it is kept. The order of the reads matters, since each step builds on the buffer left
// by the one before.
TEST_P(PartInfoReaders, LongValuesGrowAKeptBuffer) {
    auto r = Generic("LONG");
    char* text = nullptr;
    std::uint32_t length = 0;
    // 1,100 characters do not fit the item buffer: read again into a buffer of the pool.
    ASSERT_EQ(r->ProGetItemValue2(kVaItemVisionSequence, &text, &length, &st), 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, 1100u);
    EXPECT_EQ(std::string(text), std::string(1100, 'S'));
    // Remembered to prove by address that later reads use the same buffer. The text itself does
    // not last: the next successful read overwrites it.
    char* kept = text;
    // A short value is read into the same buffer.
    ASSERT_EQ(r->ProGetItemValue2(kVaItemSpecialElementInfo, &text, &length, &st), 1);
    EXPECT_EQ(text, kept);
    EXPECT_STREQ(text, "Ten chars!");
    // A 9-character value gives its length and no text.
    ASSERT_EQ(r->ProGetItemValue2(kVaItemSpecialLeadInfo, &text, &length, &st), 1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 9u);
    // Without a pool block for a longer value the read fails and the old buffer stays.
    CVaDRamAlloc* pool = CVaDRamAlloc::GetInstance();
    // Leaves at most 1,200 bytes of the pool for everything else, the kept buffer included, so
    // there is no room for the 2,000 characters of the next read.
    void* most = pool->Alloc(CVaDRamAlloc::kPoolSize - 1200);
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(r->ProGetItemValue2(kVaItemBodyImageInfo, &text, &length, &st), 0);
    EXPECT_EQ(text, nullptr);
    // The failed read must not have given up the old buffer, which is why a short value still
    // arrives at the same address.
    ASSERT_EQ(r->ProGetItemValue2(kVaItemSpecialElementInfo, &text, &length, &st), 1);
    EXPECT_EQ(text, kept);
    // Has to happen before the last read, which needs this room for its larger buffer.
    pool->Free(most);
    // With the pool's room back the longer value gets a buffer of its own.
    ASSERT_EQ(r->ProGetItemValue2(kVaItemBodyImageInfo, &text, &length, &st), 1);
    EXPECT_EQ(length, 2000u);
    // Neither the second reading of a long value nor the failed allocation is reported through the
    // relay.
    EXPECT_TRUE(g_findings.empty());
}

// Shows the other treatment of an overlong value: a short read does not grow a buffer but fails
// with a report.
TEST_P(PartInfoReaders, ReportsItemReadFailures) {
    auto r = Generic("LONG");
    std::int32_t polar = 7;
    st = {};
    // 1,100 characters are too long for a short read: reported, status cleared.
    EXPECT_EQ(r->GetBodyPolar(&polar, &st), 0);
    EXPECT_EQ(polar, 7);
    // Fatal, because the lines below access the first finding.
    ASSERT_EQ(g_findings.size(), 1u);
    EXPECT_EQ(g_findings[0].code, kVaItemReadFailed);
    // The main code is the same in both modes, and only the sub code tells which access failed.
    EXPECT_EQ(g_findings[0].sub, Image() ? 212u : 145u);
    EXPECT_EQ(g_findings[0].layout, 0u);
    EXPECT_EQ(g_findings[0].severity, "");
    // The cause has already gone out with the report, so the caller gets a status of 0 and has to
    // rely on the answer.
    EXPECT_EQ(st.ErrCode, 0u);
    EXPECT_EQ(st.SubErrCode, 0u);
    EXPECT_EQ(access->DataCheck().visionErrors, 0);  // no severity text: no error counted
}

// Opens a shape that the job does not have, first with the generic and then with the override
// reader, and checks that the pair leaves a single report at most.
TEST_P(PartInfoReaders, MissingShapeIsOneWarningOfTheGenericReader) {
    {
        auto r = Generic("NOSUCH");
        std::int32_t type = 5;
        EXPECT_EQ(r->GetVisionType(&type, &st), 0);
        EXPECT_EQ(type, 5);
        r.reset();
        auto o = Override("NOSUCH");
        // For the override reader a missing shape is a normal case: it answers 1 and adds no
        // report, as the count of one finding below confirms.
        EXPECT_EQ(o->GetVisionType(&type, &st), 1);
    }
    if (!Image()) {
        EXPECT_TRUE(g_findings.empty());  // the host reader knows no blocks, only items
        return;
    }
    ASSERT_EQ(g_findings.size(), 1u);
    EXPECT_EQ(g_findings[0].code, kVaNoShapeData);
    EXPECT_EQ(g_findings[0].sub, 0u);
    EXPECT_EQ(g_findings[0].layout, 2u);
    EXPECT_EQ(g_findings[0].severity, "W");
    EXPECT_EQ(g_findings[0].name, "NOSUCH");
    // Severity "W" is a warning and leaves the error count alone.
    EXPECT_EQ(access->DataCheck().visionErrors, 0);
}

// The values have to agree with Image(), which takes 2 as the job image. Any other number would be
// named and treated as the host reader.
INSTANTIATE_TEST_SUITE_P(BothModes, PartInfoReaders, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "JobImage" : "HostReader"; });

// Covers failures that belong to the job image, so it stands outside the two-mode fixture and sets
// up access, relay and findings itself.
TEST(PartInfoReaderImage, BlockAndDataFailuresAreReported) {
    partinfo::JobAccess access(2, partinfo::JobText(ShapeItems()));
    SetVisionRelay(&access.DataCheck(), &Capture);
    g_findings.clear();
    ERROR_INFO st{};
    std::int32_t result = 0;
    {
        // A job handle that is not open: the block read fails for another reason than no data.
        CVaArchivePartInfo r("R0603", access.Job() + 1000, &st, &result);
        // The constructor still gives 1 with a bad handle, so the failure is visible only in the
        // report.
        EXPECT_EQ(result, 1);
    }
    // Checked after the reader's scope has ended, so the count also proves that its destructor
    // reported nothing more.
    ASSERT_EQ(g_findings.size(), 1u);
    EXPECT_EQ(g_findings[0].code, kVaBlockReadFailed);
    EXPECT_EQ(g_findings[0].sub, 18u);
    g_findings.clear();
    {
        // The job goes before the reader: closing its data handle fails.
        CVaArchivePartInfo r("R0603", access.Job(), &st, &result);
        EXPECT_EQ(result, 1);
        // Must run while the reader is still alive. The report comes from the destructor at the
        // closing brace, which is why the findings are checked after it.
        DropJobCache();
    }
    ASSERT_EQ(g_findings.size(), 1u);
    EXPECT_EQ(g_findings[0].code, kVaCloseDataFailed);
    EXPECT_EQ(g_findings[0].sub, 146u);
}

}  // namespace
