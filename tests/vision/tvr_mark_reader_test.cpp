// The TVR and mark readers over one text job, read through the host reader and through the job
// image with the same results: the getters of the generic and the override readers, the part
// number's image items, refused item numbers, and the findings of missing data.
#include "Readers/CVaArchiveMarkInfo.h"
#include "Readers/CVaArchiveMarkInfoOverride.h"
#include "Readers/CVaArchiveTVRInfo.h"
#include "Readers/CVaArchiveTVRInfoOverride.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "TvrMarkJob.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tvrjob::Item;

// Longer than the 62-byte name buffer of the part-number test, so that reading it has to cut it.
const char kLongName[] = "NAME-0123456789012345678901234567890123456789012345678901234567890123456789";

// The values are chosen by format: decimals that need rounding, base 16 and base 8 numbers, an
// empty text and a name that is too long. S1 has no TvrScanAreaY item, and the rows about missing
// items depend on that. The override data of S1 and M1 holds a single item each.
std::vector<Item> Items() {
    auto shape = [](const char* path, const char* name, const char* value) {
        return Item{5, "S1", path, name, value};
    };
    auto mark = [](const char* key, const char* path, const char* name, const char* value) {
        return Item{7, key, path, name, value};
    };
    const char* tvr = "PARTSHAPE.GENERIC.PROCESS.TVR";
    return {
        shape("PARTSHAPE.GENERIC.INFORMATION.BODY", "PTPSZBX", "2.5"),
        shape(tvr, "TvrRecogPosX", "1.2346"),
        shape(tvr, "TvrRecogPosY", "1.25"),
        shape(tvr, "TvrScanAreaX", "-0.0005"),
        shape(tvr, "TvrSkipMarkColor", "0x10"),
        shape(tvr, "TvrSkipMarkReadLevel", "010"),
        shape(tvr, "TvrChkDirScanAreaY", ""),
        shape("PARTSHAPE.OVERRIDE_WOX.PROCESS.TVR", "TvrRecogPosX", "2"),
        Item{4, "PN1", "PARTNO.TVR", "PnTvrRecogPosX", "0.5"},
        Item{4, "PN1", "PARTNO.TVR", "ChkDirPosX", "1.5"},
        Item{4, "PN1", "PARTNO.TVR", "TviScanAreaX3", "3"},
        Item{4, "PN1", "PARTNO.TVR", "DmiScanAreaX3", "4"},
        Item{4, "PN1", "PARTNO.TVR", "TopViewInfoName1", "TPL1"},
        Item{4, "PN1", "PARTNO.TVR", "DirectionMarkInfoName2", kLongName},
        mark("M1", "MARK.GENERIC.PROCESS", "MarkPtn", "18"),
        mark("M1", "MARK.GENERIC.PROCESS", "GMKSIZA", "0.505"),
        mark("M1", "MARK.GENERIC.PROCESS", "GMKSIZB", "1.234"),
        mark("M1", "MARK.GENERIC.PROCESS", "MarkIsolation", "0.1"),
        mark("M1", "MARK.GENERIC.PROCESS", "MarkColor", "0"),
        mark("M1", "MARK.GENERIC.PROCESS", "MarkScanArea", "2.345"),
        mark("M1", "MARK.OVERRIDE_WOX.PROCESS", "GMKSIZA", "1"),
        mark("M2", "MARK.GENERIC.PROCESS", "MarkPtn", "0x12"),
    };
}

class TvrMarkReaders : public ::testing::TestWithParam<int> {
protected:
    // The pool comes last, because the tests make readers directly and the readers need it. If it
    // cannot be created, the assertion ends the test before its body runs.
    void SetUp() override {
        access = std::make_unique<partinfo::JobAccess>(GetParam(), tvrjob::JobText(Items()));
        capture = std::make_unique<vafind::CaptureScope>();
        ASSERT_EQ(CVaDRamAlloc::GetInstance()->CreatePool(&st), 1);
    }
    // The readers are local to the tests, so they are gone by now and the pool can be deleted. The
    // capture and the job follow in the opposite order of SetUp.
    void TearDown() override {
        CVaDRamAlloc::GetInstance()->DeletePool(&st);
        capture.reset();
        access.reset();
    }
    // Mode 2 reads through the job image and mode 1 through the host reader. Only the codes and
    // findings of missing data depend on it.
    bool Image() const { return GetParam() == 2; }
    template <class R, class... Args>
    std::unique_ptr<R> Make(Args... args) {
        std::int32_t result = -1;
        auto r = std::make_unique<R>(args..., &st, &result);
        EXPECT_EQ(result, 1);
        return r;
    }
    std::unique_ptr<partinfo::JobAccess> access;
    std::unique_ptr<vafind::CaptureScope> capture;
    ERROR_INFO st{};
};

// The code a missing item leaves: 97 from the host reader, 97 or 206 from the job image.
bool MissingItemCode(std::uint32_t code) { return code == 97 || code == 206; }

// All plain getters have this form: a target, an error state and an answer. The target type
// differs, which is why it is a parameter.
template <class Reader, class T>
using Getter = std::int32_t (Reader::*)(T*, ERROR_INFO*);

// One row runs one getter on a new reader. The 64-bit value holds both signed and unsigned targets
// without loss, so that all rows fit one table.
struct ValueRow {
    const char* what;
    bool override;
    std::function<std::int32_t(BVaArchiveTVRInfo&, std::int64_t&, ERROR_INFO*)> call;
    std::int32_t answer;
    std::int64_t value;  // the preset 77 when the getter leaves it
};

// Gives getters with different target types one common signature. The target starts with the value
// handed in and is written back whatever the answer, so a getter that leaves its target alone
// hands back the preset.
template <class T>
std::function<std::int32_t(BVaArchiveTVRInfo&, std::int64_t&, ERROR_INFO*)> Tvr(Getter<BVaArchiveTVRInfo, T> g) {
    return [g](BVaArchiveTVRInfo& r, std::int64_t& v, ERROR_INFO* st) {
        T out = static_cast<T>(v);
        const std::int32_t answer = (r.*g)(&out, st);
        v = out;
        return answer;
    };
}

// Lengths are turned into whole thousandths: 1.2346 is 1234.6 and becomes 1235, and -0.0005 is
// -0.5 and becomes -1, not 0. A missing item leaves the target alone in both readers, but the
// generic one answers 0 and the override one 1. That 1 lets the builders lay the override over the
// generic values without losing any. An empty item counts as missing for the generic reader.
TEST_P(TvrMarkReaders, TvrShapeGettersConvertTheirItemsAndTreatAMissingItemByReader) {
    using B = BVaArchiveTVRInfo;
    const ValueRow rows[] = {
        {"recog X rounds half away from zero", false, Tvr(&B::GetTvrRecogPosX), 1, 1235},
        {"recog Y of 1.25", false, Tvr(&B::GetTvrRecogPosY), 1, 1250},
        {"scan X of -0.0005", false, Tvr(&B::GetTvrScanAreaX), 1, -1},
        {"skip-mark colour in base 16", false, Tvr(&B::GetTvrSkipMarkColor), 1, 16},
        {"skip-mark level in base 8", false, Tvr(&B::GetTvrSkipMarkReadLevel), 1, 8},
        {"body size of another section", false, Tvr(&B::GetBodySizeX), 1, 2500},
        {"generic without the item", false, Tvr(&B::GetTvrScanAreaY), 0, 77},
        {"generic with an empty item", false, Tvr(&B::GetTvrChkDirScanAreaY), 0, 77},
        {"answer-one getter", false, Tvr(&B::GetOneValue), 1, 1},
        {"override with the item", true, Tvr(&B::GetTvrRecogPosX), 1, 2000},
        {"override without the item", true, Tvr(&B::GetTvrScanAreaY), 1, 77},
    };
    for (const ValueRow& row : rows) {
        std::unique_ptr<BVaArchiveTVRInfo> reader;
        if (row.override)
            reader = Make<CVaArchiveTVRInfoOverride>("S1", access->Job(), "OVERRIDE_WOX");
        else
            reader = Make<CVaArchiveTVRInfo>("S1", access->Job());
        std::int64_t value = 77;
        // Cleared for each row, so that the code looked at below was set by this getter and not by
        // an earlier one.
        st = {};
        EXPECT_EQ(row.call(*reader, value, &st), row.answer) << row.what;
        EXPECT_EQ(value, row.value) << row.what;
        // The label of a row steers this check: only rows with "without" in their text have their
        // error code looked at. Rewording such a label would drop the check without any test
        // failing. The row with the empty item is left out.
        if (std::string(row.what).find("without") != std::string::npos) {
            EXPECT_TRUE(MissingItemCode(st.ErrCode)) << row.what << " " << st.ErrCode;
        }
    }
    // A single missing item is reported only by answer and code. No finding goes out for it while
    // the shape itself exists.
    EXPECT_TRUE(vafind::Findings().empty());
}

// The third argument chooses the item family: 1 reads the direction mark and 0 the top view. The
// image counts from 0, so image 2 reads the items ending in 3.
TEST_P(TvrMarkReaders, PartNumberImageItemsAndTheDirectionFlag) {
    auto r = Make<CVaArchiveTVRInfo>(access->Job(), "PN1");
    std::int32_t v = 0;
    EXPECT_EQ(r->GetPartTvrScanAreaX(&v, 2, 1, &st), 1);
    EXPECT_EQ(v, 4000);  // "DmiScanAreaX3"
    EXPECT_EQ(r->GetPartTvrScanAreaX(&v, 2, 0, &st), 1);
    EXPECT_EQ(v, 3000);  // "TviScanAreaX3"
    // The position items carry no image number, so images 0 and 7 give the same value. The flag
    // still chooses between PnTvrRecogPosX, 500, and ChkDirPosX, 1500.
    for (std::int32_t image : {0, 7}) {
        EXPECT_EQ(r->GetPartTvrPositionX(&v, image, 0, &st), 1);
        EXPECT_EQ(v, 500);
        EXPECT_EQ(r->GetPartTvrPositionX(&v, image, 1, &st), 1);
        EXPECT_EQ(v, 1500);
    }
    // The job has no "DmiScanAreaY3", so the answer is 0 and the preset stays.
    v = 77;
    EXPECT_EQ(r->GetPartTvrScanAreaY(&v, 2, 1, &st), 0);
    EXPECT_EQ(v, 77);
    EXPECT_EQ(r->GetPartTvrScanAreaX(&v, 10, 0, &st), 0);  // no image 11

    // A missing name must leave the buffer as it is, so a caller cannot take the buffer as filled
    // without looking at the answer. A name that is too long still answers 1 and is cut to 61
    // characters, which leaves the last of the 62 bytes for the terminator.
    char name[62] = "untouched";
    EXPECT_EQ(r->GetPartTvrName(name, sizeof name, 1, 0, &st), 0);  // no "TopViewInfoName2"
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(r->GetPartTvrName(name, sizeof name, 0, 0, &st), 1);
    EXPECT_STREQ(name, "TPL1");
    EXPECT_EQ(r->GetPartTvrName(name, sizeof name, 1, 1, &st), 1);  // cut to the field
    EXPECT_EQ(std::string(name), std::string(kLongName).substr(0, 61));
}

// Mark lengths are rounded to hundredths first and then given in thousandths. The size of 0.505 is
// 50.5 hundredths, rounds to 51 and gives 510; 1.234 gives 1230, where the TVR getters would keep
// the 4. Both scan areas come from the one MarkScanArea item, so 2.345 gives 2350 twice.
TEST_P(TvrMarkReaders, MarkGettersConvertMarkLengthsOnTheHundredthGrid) {
    auto r = Make<CVaArchiveMarkInfo>("M1", access->Job());
    std::uint32_t u = 77;
    EXPECT_EQ(r->GetType(&u, &st), 1);
    EXPECT_EQ(u, 18u);
    std::int32_t a = 0, b = 0, c = 0, x = 0, y = 0;
    EXPECT_EQ(r->GetSizeA(&a, &st), 1);
    EXPECT_EQ(r->GetSizeB(&b, &st), 1);
    EXPECT_EQ(r->GetSizeC(&c, &st), 1);
    EXPECT_EQ(r->GetScanAreaX(&x, &st), 1);
    EXPECT_EQ(r->GetScanAreaY(&y, &st), 1);
    EXPECT_EQ(std::vector<std::int32_t>({a, b, c, x, y}), std::vector<std::int32_t>({510, 1230, 100, 2350, 2350}));
    std::int32_t d = 77, present = 0;
    EXPECT_EQ(r->GetSizeD(&d, &present, &st), 1);
    EXPECT_EQ(d, 100);
    EXPECT_EQ(present, 0);  // only the override reader says so
    u = 77;
    EXPECT_EQ(r->GetZeroValue(&u, &st), 1);
    EXPECT_EQ(u, 0u);
    // The preset and the error state are set again, because the calls before have used both. M1
    // has no item for the centre colour, so the target must keep its 77.
    u = 77;
    st = {};
    EXPECT_EQ(r->GetCenterColor(&u, &st), 0);
    EXPECT_EQ(u, 77u);
    EXPECT_TRUE(MissingItemCode(st.ErrCode));

    // "0x12" and the "18" of M1 are the same mark type in two notations.
    auto hex = Make<CVaArchiveMarkInfo>("M2", access->Job());
    EXPECT_EQ(hex->GetType(&u, &st), 1);
    EXPECT_EQ(u, 18u);
}

// The override of M1 holds only size A, and 1 becomes 1000. Size D is missing there and still
// answers 1, so the answer does not tell a caller whether data was found. The present flag stays 0
// for that, and the 77 shows that the earlier value survives.
TEST_P(TvrMarkReaders, MarkOverrideKeepsWhatItsDataLacks) {
    auto r = Make<CVaArchiveMarkInfoOverride>("M1", access->Job(), "OVERRIDE_WOX");
    std::int32_t a = 77, d = 77, present = 0;
    EXPECT_EQ(r->GetSizeA(&a, &st), 1);
    EXPECT_EQ(a, 1000);
    st = {};
    EXPECT_EQ(r->GetSizeD(&d, &present, &st), 1);
    EXPECT_EQ(d, 77);
    EXPECT_EQ(present, 0);
    EXPECT_TRUE(MissingItemCode(st.ErrCode));
    EXPECT_TRUE(vafind::Findings().empty());
}

// Item numbers index fixed tables, so a number at or past the end, or below 0, must be answered
// with 0 before anything is looked up. The ends differ: 11 for marks, 65 for shapes and 85 for
// part numbers. A refused number also sets the text to null, so an old pointer cannot be taken for
// an answer.
TEST_P(TvrMarkReaders, ItemNumbersOutsideTheTablesAreRefused) {
    auto mark = Make<CVaArchiveMarkInfo>("M1", access->Job());
    auto shape = Make<CVaArchiveTVRInfo>("S1", access->Job());
    const char* text = "x";
    EXPECT_EQ(mark->ProGetItemValue(11, &text, &st), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(mark->ProGetItemValue(10, &text, &st), 1);  // the empty number that ends ".PDW"
    EXPECT_EQ(shape->ProGetItemValue(65, &text, &st), 0);
    EXPECT_EQ(shape->ProGetItemValue(-1, &text, &st), 0);
    shape.reset();
    auto partNo = Make<CVaArchiveTVRInfo>(access->Job(), "PN1");
    EXPECT_EQ(partNo->ProGetItemValue_PartNumber(85, &text, &st), 0);
    // Number 0 is the recognition X of the part number, which the job gives as 0.5.
    EXPECT_EQ(partNo->ProGetItemValue_PartNumber(0, &text, &st), 1);
    EXPECT_STREQ(text, "0.5");
}

// The host reader cannot tell a missing block or section from a missing item; the job image can.
TEST_P(TvrMarkReaders, MissingDataIsAWarningOfTheGenericReaderAndAClosedSectionOfEveryReader) {
    // No shape named "NONE" exists in the job, but the reader still opens with a result of 1,
    // which Make checks. The lack shows only when an item is asked for.
    auto generic = Make<CVaArchiveTVRInfo>("NONE", access->Job());
    std::int32_t v = 77;
    st = {};
    EXPECT_EQ(generic->GetTvrRecogPosX(&v, &st), 0);
    EXPECT_EQ(v, 77);
    // The job image has a code of its own, 210, for this case. The host reader gives the same 97
    // as for a missing item.
    EXPECT_EQ(st.ErrCode, Image() ? 210u : 97u);
    generic.reset();
    // Missing override data is normal, so the getter answers 1 and v keeps the 77 it has had since
    // the start.
    auto override = Make<CVaArchiveTVRInfoOverride>("NONE", access->Job(), "OVERRIDE_WOX");
    st = {};
    EXPECT_EQ(override->GetTvrRecogPosX(&v, &st), 1);
    EXPECT_EQ(v, 77);
    override.reset();
    auto mark = Make<CVaArchiveMarkInfo>("MNONE", access->Job());
    mark.reset();
    Make<CVaArchiveMarkInfoOverride>("MNONE", access->Job(), "OVERRIDE_WOX").reset();
    using vafind::Finding;
    // Only the two generic readers warn, and only through the job image, in the order in which
    // they were made. The two override readers add nothing in either mode.
    const std::vector<Finding> expected =
        Image() ? std::vector<Finding>{{0x2130, 2, "W", "NONE", {}}, {0x213B, 2, "W", "MNONE", {}}}
                : std::vector<Finding>{};
    EXPECT_EQ(vafind::Findings(), expected);
}

// The values 1 and 2 are the job-access modes; Image() relies on 2 being the job image.
INSTANTIATE_TEST_SUITE_P(BothModes, TvrMarkReaders, ::testing::Values(1, 2));

}  // namespace
