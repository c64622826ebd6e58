// The base-information service of the real base, driven by a scripted module with command frames:
// this station's description, the registration of the line with its logical-id notification, and
// the remote files confined to the module drive.
#include "BaseHarness.h"
#include "JobServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace basejob {
namespace {

// The header words the tests compare, already in host byte order, and the bytes after the 60-byte
// header. Type 129 is the answer to a command; 130 is a frame the base sends by itself, such as a
// notification.
struct Reply {
    std::uint8_t type;
    std::uint32_t code, requestId, result, sub;
    Bytes payload;
};

// All tests share one base, so what one test registers is still there for the next: the group
// steps of the construction test count on the line registered before them. The server is up before
// the base and the base before the module that connects to it; teardown goes the other way.
class BaseInformation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new woxtest::TestRoot;
        root_->write_file("C:\\Jobs\\.keep", "");
        server_ = new JobServer(*root_, root_->host("C:\\Jobs"));
        base_ = new BaseProgram(*root_);
        module_ = new Module(*root_);
    }
    static void TearDownTestSuite() {
        delete module_;
        delete base_;
        delete server_;
        delete root_;
    }
    void SetUp() override { ASSERT_TRUE(server_->Running() && base_->Started() && module_->Connected()); }

    // A command to this base that expects a reply, and the frame the module receives next.
    static std::optional<Reply> Command(std::uint32_t code, const Bytes& payload) {
        // Counts on through all tests of the suite, so no two commands carry the same id.
        static std::uint32_t requestId = 0;
        Bytes f = {0x40, 128, 0, 0, 0x80, 0, 0, 0};
        // Eight bytes and 13 words make the 60-byte header. Word i lies at 8 + 4i: the module mask
        // (word 4) at 24, the code (word 8) at 40, the payload length (word 12) at 56.
        for (std::uint32_t w : {0u, 0u, 0u, 0u, 1u, 0u, 0u, 0u, code, ++requestId, 0u, 0u,
                                static_cast<std::uint32_t>(payload.size())})
            Be32(f, w);
        f[20] = 0;  // source: module 1 (flags 0, mask 1 at bytes 24-27)
        f.insert(f.end(), payload.begin(), payload.end());
        // Type 3 travels on port 0, where Next listens. Next takes whatever frame comes first and
        // compares no request id, so a frame left unread by an earlier step would pass for this
        // reply.
        if (!module_->Send(3, f)) return std::nullopt;
        return Next();
    }
    static std::optional<Reply> Next() {
        const auto frame = module_->Receive(0);
        // A frame too short for the header counts as none, just like a timeout.
        if (!frame || frame->payload.size() < 60) return std::nullopt;
        const Bytes& p = frame->payload;
        return Reply{p[1], GetBe32(p, 40), GetBe32(p, 44), GetBe32(p, 48), GetBe32(p, 52), Bytes(p.begin() + 60, p.end())};
    }

    static woxtest::TestRoot* root_;
    static JobServer* server_;
    static BaseProgram* base_;
    static Module* module_;
};
woxtest::TestRoot* BaseInformation::root_ = nullptr;
JobServer* BaseInformation::server_ = nullptr;
BaseProgram* BaseInformation::base_ = nullptr;
Module* BaseInformation::module_ = nullptr;

TEST_F(BaseInformation, StationDescriptionNamesTheKindAndTheAttachedModule) {
    const auto r = Command(0x0021, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, 129);
    EXPECT_EQ(r->result, 0u);
    // 0x0B counts the 11 bytes after the first four: four for tag 0x32 (station kind 2) and seven
    // for tag 0x33 with its four slots 1, 0, 0, 0.
    const Bytes expected = {0x30, 0x01, 0x0B, 0x00, 0x32, 0x00, 0x01, 0x02, 0x33, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(r->payload, expected);
}

TEST_F(BaseInformation, RegistrationErrorsAreAnsweredWithTheirCodes) {
    struct Case {
        const char* label;
        Bytes payload;
        std::uint32_t result, sub;
    };
    // The tag, a zero byte and the length 16, with all 16 characters present, so it is the text's
    // size that is refused and not a short request.
    Bytes longText = {0x13, 0, 16};
    longText.resize(3 + 16, 'A');
    // Each request has one defect, so the result code tells which check caught it. The unknown tag
    // also comes back in sub. In the last case the outer length 12 is right (3 + 9), which leaves
    // the nine slots as the defect.
    const Case cases[] = {
        {"numbering order 3", {0x15, 0, 1, 3}, 0x61F0, 0},
        {"unknown tag", {0x20, 0, 1, 0}, 0x61F1, 0x20},
        {"text A of 16 bytes", longText, 0x61E7, 0},
        {"length beyond the request", {0x16, 0, 9, 'A'}, 0x61E9, 0},
        {"station slot kinds of 9", {0x30, 0, 12, 0, 0x33, 0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0x61EE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto r = Command(0x0022, c.payload);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, c.result);
        EXPECT_EQ(r->sub, c.sub);
    }
}

TEST_F(BaseInformation, RegistrationNumbersTheLineAndNotifiesTheModuleOfItsLogicalId) {
    // 18 bytes: the loopback address, little-endian, under 0x31 (7), kind 2 under 0x32 (4) and
    // four single slots under 0x33 (7). The size goes into the 0x30 entry below.
    const Bytes station = {0x31, 0, 4, 0x01, 0x00, 0x00, 0x7F, 0x32, 0, 1, 2, 0x33, 0, 4, 1, 1, 1, 1};
    Bytes reg = {0x15, 0, 1, 1, 0x17, 0, 1, 1, 0x13, 0, 4, 'L', 'I', 'N', 'E', 0x30, 0,
                 static_cast<std::uint8_t>(station.size()), 0};
    reg.insert(reg.end(), station.begin(), station.end());
    // Group management takes the line only between a group start and a group end.
    const auto start = Command(0x002E, {});
    ASSERT_TRUE(start);
    EXPECT_EQ(start->result, 0x6100u);
    std::optional<Reply> reply, notification;
    // The reply and the notification may come in either order, so frames are sorted by type. The
    // step stops once both are there, as one more Next would wait out its whole timeout.
    for (auto frame = Command(0x0022, reg); frame && !(reply && notification); frame = reply && notification ? std::nullopt : Next())
        (frame->type == 129 ? reply : notification) = frame;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, 0u);
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->type, 130);
    EXPECT_EQ(notification->code, 0x2022u);
    ASSERT_EQ(notification->payload.size(), 41u);
    EXPECT_EQ(GetLe32(notification->payload, 0), 1u);  // module 1 has slot 1
    EXPECT_EQ(GetLe32(notification->payload, 4), 4u);  // four numbered slots in the line
    EXPECT_EQ(std::string(notification->payload.begin() + 8, notification->payload.begin() + 12), "LINE");
    EXPECT_EQ(notification->payload[24], 1);            // numbering order
    const auto end = Command(0x002F, {});
    ASSERT_TRUE(end);
    EXPECT_EQ(end->result, 0x6100u);
    EXPECT_EQ(root_->read_file("C:\\Qelt\\System\\Data\\Host\\GrpInfo.cfg").size(), 5520u);

    // A module that reports its slot kind again is told its logical id again.
    Bytes io;
    // Type 2 also goes out on port 0 but carries no command header. No reply precedes the
    // notification, so a single Next fetches it.
    Le16(io, 1);
    Le16(io, 0);
    Le16(io, 1);
    Le16(io, 0);
    ASSERT_TRUE(module_->Send(2, io));
    const auto again = Next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, 0x2022u);
    EXPECT_EQ(GetLe32(again->payload, 0), 1u);
}

TEST_F(BaseInformation, MachineConstructionIsAnsweredAndRelayedAndGroupStepsAnswerTheirStatus) {
    std::optional<Reply> reply, relay;
    // Sorted by type as in the registration test. The relayed request keeps the code 0x2D with
    // 0x02000000 added.
    for (auto frame = Command(0x002D, {}); frame && !(reply && relay); frame = reply && relay ? std::nullopt : Next())
        (frame->type == 129 ? reply : relay) = frame;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 0x002Du);
    EXPECT_EQ(reply->result, 0u);
    ASSERT_TRUE(relay) << "the present module gets the construction request";
    EXPECT_EQ(relay->type, 130);
    EXPECT_EQ(relay->code, 0x0200002Du);
    EXPECT_TRUE(relay->payload.empty());

    struct Case {
        std::uint32_t code, result, sub;
    };
    // Group start and end on the line registered above (configured: both complete normally).
    const Case steps[] = {{0x002E, 0x6100, 0x6100}, {0x002F, 0x6100, 0x6100}, {0x0030, 0, 0}, {0x0031, 0x61D2, 0}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.code);
        const auto r = Command(c.code, {});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->type, 129);
        EXPECT_EQ(r->result, c.result);
        EXPECT_EQ(r->sub, c.sub);
    }
}

TEST_F(BaseInformation, BaseLogSavesInsideTheGateAndForOtherModulesAreAnsweredDone) {
    // Module 1 asks twice in a row and module 2 has no link here; all three get the same completed
    // answer.
    for (std::uint32_t module : {1u, 1u, 2u}) {
        SCOPED_TRACE(module);
        Bytes save;
        Le32(save, module);
        const auto r = Command(0x200C, save);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, 0x6100u);
        EXPECT_TRUE(r->payload.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(root_->host("C:\\Qelt\\User\\Trace\\m1\\BaseLog.bin")))
        << "this base keeps no trace to save";
}

// Open request: key and mode as little-endian words, then the path with its closing zero. Later
// requests on the file repeat the key beside the handle. Mode 0 does not create a missing file,
// mode 2 does.
Bytes PathRequest(std::uint32_t key, std::uint32_t mode, const std::string& path) {
    Bytes r;
    Le32(r, key);
    Le32(r, mode);
    r.insert(r.end(), path.begin(), path.end());
    r.push_back(0);
    return r;
}

TEST_F(BaseInformation, RemoteFilesStayOnTheModuleDrive) {
    namespace fs = std::filesystem;
    const fs::path drive = root_->host("C:\\");
    const fs::path outside = fs::path(root_->path()) / "outside";
    fs::create_directories(outside);
    fs::create_directories(drive / "log");
    std::error_code ec;
    // These links lead off the drive without any dot segments or drive letter, so a check of the
    // path text alone would let them through. The file link's target does not exist, and an open
    // that followed it could create it in the outside folder.
    fs::create_directory_symlink(outside, drive / "outdir", ec);
    fs::create_symlink(outside / "x.txt", drive / "log" / "outfile", ec);

    struct Case {
        const char* path;
    };
    const Case refused[] = {{"../x.txt"}, {"log/../../x.txt"}, {"D:/x.txt"}, {"C:/../x.txt"},
                            {"C:/log\\..\\..\\x.txt"}, {"outdir/x.txt"}, {"log/outfile"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        // Mode 2 would make the file if the path were let through. A refusal still carries the
        // eight payload bytes, handle 0 and size 0.
        const auto open = Command(0x2004, PathRequest(7, 2, c.path));
        ASSERT_TRUE(open);
        EXPECT_EQ(open->result, 6u);
        EXPECT_EQ(open->payload, Bytes(8, 0));
        // The delete request is the path alone, without a key; the + 1 takes in its closing zero.
        const auto remove = Command(0x200A, Bytes(c.path, c.path + std::strlen(c.path) + 1));
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->result, 6u);
    }
    // The old name fills a fixed field of 128 bytes, whose zeros also end it, and the new name
    // follows at offset 128. Only the new name leaves the drive.
    Bytes rename(128, 0);
    std::memcpy(rename.data(), "log/a.txt", 9);
    for (const char c : std::string("../b.txt")) rename.push_back(static_cast<std::uint8_t>(c));
    rename.push_back(0);
    const auto renamed = Command(0x2009, rename);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->result, 6u);
    // Looks at the disk itself: none of the refused requests left anything behind the links.
    EXPECT_TRUE(fs::is_empty(outside));

    // On the drive: a file made by an append open, written, closed and read back.
    const auto missing = Command(0x2004, PathRequest(7, 0, "log/none.txt"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result, 0x1234u);
    const auto made = Command(0x2004, PathRequest(7, 2, "log/a.txt"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->result, 0x6100u);
    const std::uint32_t handle = GetLe32(made->payload, 0);
    EXPECT_GE(handle, 1u);
    Bytes write;
    // Write request: key, handle, byte count, then the bytes.
    Le32(write, 7);
    Le32(write, handle);
    Le32(write, 5);
    for (char c : std::string("hello")) write.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(Command(0x2008, write)->result, 0x6100u);
    Bytes overrun;
    Le32(overrun, 7);
    Le32(overrun, handle);
    Le32(overrun, 100);  // more bytes than the request holds
    // Refused as a whole; the size of 5 found at the reopen shows that nothing was added to the
    // file.
    EXPECT_EQ(Command(0x2008, overrun)->result, 15u);
    Bytes close;
    Le32(close, 7);
    Le32(close, handle);
    EXPECT_EQ(Command(0x2005, close)->result, 0x6100u);
    EXPECT_TRUE(fs::exists(drive / "log" / "a.txt"));
    // Another key and a path with the drive letter reach the same file. The second word of the
    // answer is its size, 5 for "hello".
    const auto reopened = Command(0x2004, PathRequest(9, 0, "C:/log/a.txt"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(GetLe32(reopened->payload, 4), 5u);
    Bytes read;
    Le32(read, 9);
    Le32(read, GetLe32(reopened->payload, 0));
    // Asking for 100 bytes of a 5-byte file gives the 5 there are. The same request again starts
    // where the first ended and gets an empty payload with result 0, which marks the end of the
    // file.
    Le32(read, 100);
    const auto got = Command(0x2007, read);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(got->payload.begin(), got->payload.end()), "hello");
    const auto end = Command(0x2007, read);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->payload.empty());
    EXPECT_EQ(end->result, 0u);
    // The clear request holds only the key, and the file opened under key 9 has not been closed at
    // this point.
    Bytes clear;
    Le32(clear, 9);
    EXPECT_EQ(Command(0x200B, clear)->result, 0x6100u);
}

}  // namespace
}  // namespace basejob
