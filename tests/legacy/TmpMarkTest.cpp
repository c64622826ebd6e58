// The temporary marks of the builds up to release 0121, through a lane's download in both
// job-access modes: the side's mark lines counted and read, their insert orders, use flags and
// order keys, and the used marks handed to the mark sequence in the order of their keys. In the
// job-image mode of these builds the job is read block by block from a base that answers the
// block requests.
#include "BlockAnswers.h"
#include "NcImage.h"
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include "JobAccess/JobBlockAccess.h"
#include "legacy/DataManager/NcDataArea.h"
#include "legacy/Release/ReleaseSetup.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "platform/LittleEndian.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;
using seqjob::Section;

using Found = std::pair<std::uint32_t, std::vector<std::string>>;
using Bytes = std::vector<std::uint8_t>;

constexpr wox::ReleaseId k0121{121, false};

// The request's parameter bytes (behind the 57-byte head).
Bytes Payload(const DmChain& request) {
    Bytes bytes;
    for (const DmBlock& b : request)
        bytes.insert(bytes.end(), b.data.begin() + (&b == &request[0] ? 57 : 0), b.data.begin() + b.used);
    return bytes;
}

// The length of the value of the first parameter or group `tag` at the top level of a payload.
std::int64_t ParamLength(const Bytes& payload, std::uint8_t tag) {
    for (std::size_t at = 0; at + 5 <= payload.size();) {
        const std::uint32_t n = GetLe32(payload.data() + at + 1);
        if (payload[at] == tag) return n;
        at += 5 + n;
    }
    return -1;
}

// The fake base of the fixture, answering also the block requests of the data manager from the
// job it holds. A count answer can be given another count.
class BlockBase : public jobtest::FakeBase {
public:
    explicit BlockBase(const jobtest::FakeBase& source) : source_(source) {}
    std::int64_t count = -1;  // not negative: the count of every filtered count

    bool Send(const DmChain& request) override {
        jobs = source_.jobs;
        const std::uint8_t code = request[0].data[48];
        if (!blockserver::IsBlockRequest(code)) {
            loaded_ = false;
            return FakeBase::Send(request);
        }
        requests.push_back(request);
        if (!loaded_) loaded_ = answers_.Load(jobs.begin()->second);
        const Bytes params = Payload(request);
        std::uint8_t result = 0;
        Bytes out;
        answers_.Answer(code, params.data(), params.size(), result, out);
        std::vector<Param> answer;
        for (std::size_t at = 0; at + 5 <= out.size();) {
            const std::uint32_t n = GetLe32(out.data() + at + 1);
            Param p{out[at], Bytes(out.begin() + static_cast<long>(at + 5), out.begin() + static_cast<long>(at + 5 + n))};
            if (p.tag == 0xE7 && count >= 0)
                for (std::size_t i = 0; i < p.data.size(); ++i) p.data[i] = static_cast<std::uint8_t>(count >> (8 * i));
            answer.push_back(std::move(p));
            at += 5 + n;
        }
        DATAAPI_ReceiveResponse(4, Response(request, result, answer));
        return true;
    }
    // The requests of a kind.
    std::vector<Bytes> Requests(std::uint8_t code) const {
        std::vector<Bytes> got;
        for (const DmChain& r : requests)
            if (r[0].data[48] == code) got.push_back(Payload(r));
        return got;
    }

private:
    const jobtest::FakeBase& source_;
    blockserver::Answers answers_;
    bool loaded_ = false;
};

// A mark line: Id, GSQBN, GSQSC, Type, MarkName, Class, GSQMMSTR, RefList.
struct MarkLine {
    const char *id, *board, *ref, *type, *name, *cls, *main, *refs;
};

// The road job with these mark lines on the top side and these order lines {ID, InsertOrder1}.
std::string Coordinate(const std::vector<MarkLine>& marks, const std::vector<std::vector<std::string>>& order) {
    std::vector<std::vector<std::string>> rows;
    for (const MarkLine& m : marks)
        rows.push_back({m.id, m.board, m.ref, "0", m.type, "50.000", "40.000", m.name, m.cls, m.main, m.refs});
    std::string t = roadjobs::kCoordinate;
    const std::size_t begin = t.find("LEVEL2 2 \"MARK\" {");
    const std::size_t end = t.find("LEVEL2 0 \"WOX-M1\"", begin);
    t.replace(begin, end - begin,
              Section(2, "MARK",
                      {"Id", "GSQBN", "GSQSC", "GSQSS", "Type", "GSQX", "GSQY", "MarkName", "Class", "GSQMMSTR",
                       "RefList"},
                      rows));
    const std::size_t orderAt = t.find("LEVEL3 2 \"MARK\" {");
    const std::size_t orderEnd = t.find("}\n", orderAt) + 2;
    return t.replace(orderAt, orderEnd - orderAt, Section(3, "MARK", {"ID", "InsertOrder1"}, order));
}

// Data "B1": a panel fiducial (insert order 2) that the panel's local mark names, the local
// mark (1), a group bad mark (10) whose list names the board bad mark (10) of board 1, and a
// fiducial of board 1 without an insert order (the order names 77 instead).
const std::vector<MarkLine> kB1 = {
    {"10", "0", "GF1", "F", "GFM", "3", "", ""},
    {"11", "0", "GL1", "L", "GFM", "", "GF1", ""},
    {"12", "0", "GB1", "B", "GFM", "4", "", "13"},
    {"13", "1", "BB1", "B", "GFM", "2", "", ""},
    {"14", "1", "BF1", "F", "GFM", "2", "", ""},
};
const std::vector<std::vector<std::string>> kB1Order = {{"10", "2"}, {"11", "1"}, {"12", "10"}, {"13", "10"}, {"77", "1"}};

class TmpMarks : public seqjob::Fixture {
protected:
    // The areas of the block reads exist from the first start of the data manager on.
    static void SetUpTestSuite() {
        ZDMAPI_SetAreaSizes(legacydm::kReadImageSize, legacydm::kDataAreaSize);
        ZDMAPI_Init();
    }
    void TearDown() override {
        JobBlockAccess() = nullptr;
        seqjob::Fixture::TearDown();
    }
    // Downloads the job in the build of `release`; in the job-image mode of the builds that read
    // block by block, through the block base.
    int Download(wox::ReleaseId release, const std::string& coordinate) {
        woxtest::UseRelease(release);
        if (GetParam() == Mode::JobImage) {
            EXPECT_TRUE(ncfixture::MessagePools());
            wox::SetUpRelease();
        }
        JobParts parts;
        parts.coordinate = coordinate;
        parts.autoBackupPin = 0;
        const int answer = Run(parts);
        JobBlockAccess() = nullptr;
        woxtest::UseRelease({540, false});
        return answer;
    }
    // The findings of the temporary marks' codes.
    std::vector<Found> MarkFindings() const {
        std::vector<Found> got;
        for (const auto& f : findings)
            if (f.code == 0x5D0B || (f.code >= 0x5D14 && f.code <= 0x5D20)) got.emplace_back(f.code, f.texts);
        return got;
    }
    // The sequence IDs and order keys of the mark sequence's records.
    static std::vector<std::pair<std::int32_t, std::uint16_t>> MarkOrder() {
        const CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
        std::vector<std::pair<std::int32_t, std::uint16_t>> got;
        for (std::int16_t i = 0; i < marks->LoadedCount(); ++i)
            got.emplace_back(marks->Records()[i].SeqID, marks->Records()[i].OrderKey);
        return got;
    }

    BlockBase blocks{base};
};

TEST_P(TmpMarks, Build0121HandsTheUsedMarksOnInKeyOrder) {
    EXPECT_EQ(Download(k0121, Coordinate(kB1, kB1Order)), 1);
    EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D19, {"77"}}}));
    EXPECT_EQ(MarkOrder(), (std::vector<std::pair<std::int32_t, std::uint16_t>>{
                               {10, 3507}, {11, 7011}, {12, 17535}, {13, 21040}}));
    if (GetParam() == Mode::JobImage) {
        // The count of the side's marks by board number, and the release of its selection.
        const std::vector<Bytes> counts = blocks.Requests(0xB1);
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts[0].size(), 98u);
        EXPECT_EQ(ParamLength(counts[0], 0x4E), 33);
        bool freed = false;
        for (const Bytes& f : blocks.Requests(0xB7)) freed = freed || f.size() == 24;
        EXPECT_TRUE(freed);
    }
}

// A count of 3 over 2 mark lines: the third record stays empty and one 0x5D0B is reported.
TEST_P(TmpMarks, FewerLinesThanCounted) {
    if (GetParam() == Mode::HostReader) GTEST_SKIP() << "the host's reader counts the lines themselves";
    blocks.count = 3;
    EXPECT_EQ(Download(k0121, Coordinate({kB1[0], kB1[1]}, {{"10", "2"}, {"11", "1"}})), 1);
    EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D0B, {}}}));
    EXPECT_EQ(MarkOrder(), (std::vector<std::pair<std::int32_t, std::uint16_t>>{{10, 3507}, {11, 7011}}));
}

// The order of the marks handed on by build: the stored keys from release 0028 on, else the
// insert order plus each build's offset of the mark's group, compared when sorting. In release
// 0001 the panel's local mark sorts before the fiducial it names, so no later mark names the
// fiducial and it is not used.
TEST_P(TmpMarks, TheOrderByBuild) {
    struct Case {
        wox::ReleaseId release;
        std::vector<std::pair<std::int32_t, std::uint16_t>> order;
    };
    const Case cases[] = {
        {{1, false}, {{11, 1}, {12, 3015}, {13, 6020}}},
        {{8, false}, {{10, 2}, {11, 3506}, {12, 10525}, {13, 14030}}},
        {{9, false}, {{10, 2}, {11, 3506}, {12, 10525}, {13, 14030}}},
        {{26, false}, {{10, 3507}, {11, 7011}, {12, 14030}, {13, 17535}}},
        {{28, false}, {{10, 3507}, {11, 7011}, {12, 17535}, {13, 21040}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release.number);
        EXPECT_EQ(Download(c.release, Coordinate(kB1, kB1Order)), 1);
        EXPECT_EQ(MarkFindings(), (std::vector<Found>{{0x5D19, {"77"}}}));
        EXPECT_EQ(MarkOrder(), c.order);
    }
}

// The order data against the marks, and a side without mark lines, in build 0121.
TEST_P(TmpMarks, OrderDataAndEmptySides) {
    struct Case {
        const char* label;
        std::vector<MarkLine> marks;
        std::vector<std::vector<std::string>> order;
        std::vector<Found> found;
        std::vector<std::pair<std::int32_t, std::uint16_t>> handedOn;
    };
    const std::vector<MarkLine> two = {kB1[0], kB1[1]};
    const Case cases[] = {
        {"an order line beyond the marks", two, {{"10", "2"}, {"11", "1"}, {"12", "3"}}, {{0x5D16, {}}},
         {{10, 3507}, {11, 7011}}},
        {"a mark without an order line is not used", two, {{"11", "1"}}, {}, {{11, 7011}}},
        {"an empty order section", two, {}, {{0x5D15, {}}}, {}},
        {"no mark lines", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Download(k0121, Coordinate(c.marks, c.order)), 1);
        EXPECT_EQ(MarkFindings(), c.found);
        EXPECT_EQ(MarkOrder(), c.handedOn);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, TmpMarks, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

}  // namespace
