#pragma once
// The fixture of the mark tests of the older builds: the road job with a side's mark lines and
// the module's order lines, downloaded in a release's build in both job-access modes. In the
// job-image mode of the builds that read block by block, the job is read from a base that
// answers the block requests.
#include "BlockAnswers.h"
#include "NcImage.h"
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include "JobAccess/JobBlockAccess.h"
#include "legacy/DataManager/NcDataArea.h"
#include "legacy/Setup/ReleaseSetup.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "platform/LittleEndian.h"

#include <string>
#include <utility>
#include <vector>

namespace oldmarks {

using roadjobs::JobParts;
using seqjob::Mode;
using seqjob::Section;

using Found = std::pair<std::uint32_t, std::vector<std::string>>;
using Bytes = std::vector<std::uint8_t>;

// The request's parameter bytes (behind the 57-byte head).
inline Bytes Payload(const DmChain& request) {
    Bytes bytes;
    for (const DmBlock& b : request)
        bytes.insert(bytes.end(), b.data.begin() + (&b == &request[0] ? 57 : 0), b.data.begin() + b.used);
    return bytes;
}

// The length of the value of the first parameter or group `tag` at the top level of a payload.
inline std::int64_t ParamLength(const Bytes& payload, std::uint8_t tag) {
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
inline std::string Coordinate(const std::vector<MarkLine>& marks, const std::vector<std::vector<std::string>>& order) {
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

// The sequence IDs and order keys of the records of the mark sequence of core 0.
inline std::vector<std::pair<std::int32_t, std::uint16_t>> HandedOn() {
    const CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
    std::vector<std::pair<std::int32_t, std::uint16_t>> got;
    for (std::int16_t i = 0; i < marks->LoadedCount(); ++i)
        got.emplace_back(marks->Records()[i].SeqID, marks->Records()[i].OrderKey);
    return got;
}

class OlderMarks : public seqjob::Fixture {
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
    // Downloads the job text in the build of `release`; in the job-image mode of the builds that
    // read block by block, through the block base.
    int DownloadText(wox::ReleaseId release, const std::string& text) {
        woxtest::UseRelease(release);
        if (GetParam() == Mode::JobImage) {
            EXPECT_TRUE(ncfixture::MessagePools());
            wox::SetUpRelease();
        }
        const int answer = RunText(text);
        JobBlockAccess() = nullptr;
        woxtest::UseRelease({540, false});
        return answer;
    }
    // The road job with these coordinate sections on the module being checked (module 0); the area
    // has the road job's placements of its own unless `withoutSequences`.
    int Download(wox::ReleaseId release, const std::string& coordinate, bool withoutSequences = false) {
        JobParts parts;
        parts.module = "0";
        parts.coordinate = withoutSequences ? coordinate : seqjob::OwnPlacements(coordinate);
        parts.autoBackupPin = 0;
        if (headType != 0) {
            parts.headType = headType;
            parts.moduleType = moduleType;
        }
        return DownloadText(release, roadjobs::Job(withoutSequences ? parts : seqjob::OwnModule(parts)));
    }
    // The findings of the temporary marks' codes.
    std::vector<Found> MarkFindings() const {
        std::vector<Found> got;
        for (const auto& f : findings)
            if (f.code == 0x5D0B || (f.code >= 0x5D14 && f.code <= 0x5D20)) got.emplace_back(f.code, f.texts);
        return got;
    }

    BlockBase blocks{base};
    int headType = 0;  // not 0: the module's head type and module type
    int moduleType = 1;
};

}  // namespace oldmarks
