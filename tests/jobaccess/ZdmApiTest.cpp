// The data-manager interface over a fake base: argument checks, the request bytes, the image
// copy out of a response chain, and the channel's wait ended by a response or a link failure.
#include <gtest/gtest.h>

#include <thread>

#include "FakeBase.h"
#include "RUV/DATAAPI/DmMessage.h"
#include "RUV/DATAAPI/ZDMAPI.h"

namespace {

using jobtest::FakeBase;

// Exercises the data-manager calls against a fake base that holds jobs by name, answers the
// requests and keeps them for inspection. A job is opened, read to a key, its image fetched by
// that key, and closed by the id from the open; a second open is refused meanwhile. Failures come
// back as 0 with a code in the status, and ZDMAPI_LastErrorText gives the details. Two tests go
// beneath that interface, to the channel that waits for an answer from another thread and to the
// packing and scanning of message parameters.
struct OpenArgs {
    const char* name;
    const char* logon = nullptr;
    std::uint32_t openType = 2;
    std::uint32_t serverType = 0;
    std::string file = "JOB1";
    const char* revision = "A";
    std::uint32_t upperType = 0;
    const char* upperName = nullptr;
    std::uint32_t dataType = 3;
    std::uint32_t code = 0;
    const char* text = "";
};

// a.name is only a label for the messages of a test; the job's name goes in as a.file.
int Open(const OpenArgs& a, std::uint32_t& fileId, ERROR_INFO& st) {
    return ZDMAPI_MgrOpen(ZDMAPI_MGR_JOB, a.logon, a.openType, a.serverType, a.file.c_str(), a.revision, a.upperType,
                          a.upperName, a.dataType, &fileId, &st);
}

class DataManager : public ::testing::Test {
protected:
    void SetUp() override { base.jobs["JOB1"] = {'N', 'C', 0x60, 3, 0, 0, 0, 0}; }
    std::uint32_t OpenJob(const char* name = "JOB1") {
        std::uint32_t id = 0;
        OpenArgs a{"ok"};
        a.file = name;
        EXPECT_EQ(Open(a, id, st), 1) << ZDMAPI_LastErrorText();
        return id;
    }
    FakeBase base;
    // The non-zero start makes a call that never sets its status stand out where 0 is expected
    // after a success.
    ERROR_INFO st{0xDEAD, 0};
};

TEST_F(DataManager, OpenRefusesBadArgumentsBeforeSending) {
    const std::string longName(128, 'x');
    const OpenArgs cases[] = {
        {"open type 1", nullptr, 1, 0, "JOB1", "A", 0, nullptr, 3, 0x6E11, "Invalid Value, OpneType[0x01]."},
        {"server type 2", nullptr, 2, 2, "JOB1", "A", 0, nullptr, 3, 0x6E11, "ManagerType[0x01] or ServerType[0x02]"},
        {"logon id", "user", 2, 0, "JOB1", "A", 0, nullptr, 3, 0x6EA1, "LogonID is NOT NULL"},
        {"data type 4", nullptr, 2, 0, "JOB1", "A", 0, nullptr, 4, 0x6E11, "DataType[0x04]"},
        {"name of 128", nullptr, 2, 0, longName, "A", 0, nullptr, 3, 0x6E11, "in FileName"},
        {"colon in name", nullptr, 2, 0, "JO:B", "A", 0, nullptr, 3, 0x6E11, "in FileName"},
        {"empty name", nullptr, 2, 0, "", "A", 0, nullptr, 3, 0x6E11, "in FileName"},
        {"revision of 16", nullptr, 2, 0, "JOB1", "0123456789ABCDEF", 0, nullptr, 3, 0x6E11, "in Revision"},
        {"upper type 5", nullptr, 2, 0, "JOB1", "A", 5, "G", 3, 0x6E11, "UpperType[0x05] or UpperName[G]"},
        {"upper name empty", nullptr, 2, 0, "JOB1", "A", 2, "", 3, 0x6E11, "UpperType[0x02]"},
        {"upper name of 31", nullptr, 2, 0, "JOB1", "A", 2, "0123456789012345678901234567890", 3, 0x6E11, "in UpperName"},
    };
    for (const OpenArgs& c : cases) {
        // Starts at 7 so that the 0 expected below shows the refused open cleared it.
        std::uint32_t id = 7;
        EXPECT_EQ(Open(c, id, st), 0) << c.name;
        EXPECT_EQ(st.ErrCode, c.code) << c.name;
        EXPECT_NE(std::string(ZDMAPI_LastErrorText()).find(c.text), std::string::npos) << c.name << ": " << ZDMAPI_LastErrorText();
        EXPECT_EQ(id, 0u) << c.name;
    }
    EXPECT_EQ(base.opens, 0);
    std::uint32_t id = 0;
    // Both output pointers are required. With no status to write to, the return value is the only
    // sign; with no id pointer the status says 0x6E11.
    EXPECT_EQ(ZDMAPI_MgrOpen(ZDMAPI_MGR_JOB, nullptr, 2, 0, "JOB1", "", 0, nullptr, 3, &id, nullptr), 0);
    EXPECT_EQ(ZDMAPI_MgrOpen(ZDMAPI_MGR_JOB, nullptr, 2, 0, "JOB1", "", 0, nullptr, 3, nullptr, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x6E11u);
}

TEST_F(DataManager, OpenSendsItsParametersAndANameOf127) {
    const std::string name(127, 'n');
    base.jobs[name] = base.jobs["JOB1"];
    std::uint32_t id = 0;
    ASSERT_EQ(ZDMAPI_MgrOpen(ZDMAPI_MGR_JOB, nullptr, 3, 1, name.c_str(), "R1", 2, "GROUP", 3, &id, &st), 1);
    EXPECT_EQ(st.ErrCode, 0u);
    EXPECT_EQ(id >> 24, 1u);
    const DmChain& req = base.requests.back();
    EXPECT_EQ(req[0].data[48], 17);
    EXPECT_EQ(req[0].data[8], 1);  // module position
    EXPECT_EQ(FakeBase::Text(req, 145), name);
    EXPECT_EQ(FakeBase::Text(req, 150), "R1");
    EXPECT_EQ(FakeBase::Text(req, 146), "GROUP");
    EXPECT_EQ(FakeBase::Text(req, 129), "\x03");
    EXPECT_EQ(FakeBase::Text(req, 209), "\x03");
    EXPECT_EQ(FakeBase::Text(req, 130), "\x02");
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, id, &st), 1);
    EXPECT_EQ(FakeBase::Text(base.requests.back(), 152), "\x01\x02\x03\x04");
}

TEST_F(DataManager, SecondOpenIsRefusedAndLeavesTheFirstJobOpen) {
    const std::uint32_t id = OpenJob();
    std::uint32_t other = 0;
    EXPECT_EQ(Open(OpenArgs{"again"}, other, st), 0);
    EXPECT_EQ(st.ErrCode, 0x6EA3u);
    std::uint32_t key = 0;
    EXPECT_EQ(ZDMAPI_MgrRead(ZDMAPI_MGR_JOB, id, &key, &st), 1);
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, id, &st), 1);
    const std::uint32_t next = OpenJob();
    // The low 24 bits count the opens. They move by one only, so the refused open used up no
    // number.
    EXPECT_EQ(next & 0xFFFFFF, (id & 0xFFFFFF) + 1);
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, next, &st), 1);
}

TEST_F(DataManager, ReadCopiesAnImageSpreadOverBlocksAndGetNcDataChecksTheKey) {
    std::vector<std::uint8_t> big(10000);
    // 7 is odd, so the bytes run through all 256 values before they repeat. A piece copied to the
    // wrong place shows, unless it is off by a multiple of 256.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    base.jobs["BIG"] = big;
    const std::uint32_t id = OpenJob("BIG");
    std::uint32_t key = 0;
    ASSERT_EQ(ZDMAPI_MgrRead(ZDMAPI_MGR_JOB, id, &key, &st), 1);
    EXPECT_EQ(key >> 24, 1u);
    const DmChain& req = base.requests.back();
    EXPECT_EQ(FakeBase::Text(req, 134), std::string("\0\0\0\x60", 4));
    EXPECT_EQ(FakeBase::Text(req, 136), "\xFF\xFF\xFF\xFF");
    const void* image = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(ZDMAPI_GetNcData(ZDMAPI_MGR_JOB, key, &image, &size, &st), 1);
    ASSERT_EQ(size, big.size());
    EXPECT_EQ(std::memcmp(image, big.data(), size), 0);
    struct Case {
        std::uint32_t key;
        bool sizeOut;
    };
    // In turn: the key without its top byte, the number after the key, and no place for the size.
    for (const Case c : {Case{key & 0x00FFFFFF, true}, Case{key + 1, true}, Case{key, false}}) {
        EXPECT_EQ(ZDMAPI_GetNcData(ZDMAPI_MGR_JOB, c.key, &image, c.sizeOut ? &size : nullptr, &st), 0);
        EXPECT_EQ(st.ErrCode, 0x6E11u);
    }
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, id, &st), 1);
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, id, &st), 0);  // the id is used up
    EXPECT_EQ(st.ErrCode, 0x6E12u);
    // The top byte is 2 where the ids given out have 1. An id that is not open gives 0x6E12, while
    // a wrong key above gives 0x6E11.
    EXPECT_EQ(ZDMAPI_MgrRead(ZDMAPI_MGR_JOB, 0x02000001, &key, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x6E12u);
}

TEST_F(DataManager, ShortDataLeavesAnEmptyImageAndStatus22) {
    base.jobs["BIG"] = std::vector<std::uint8_t>(9000, 0x55);
    const std::uint32_t id = OpenJob("BIG");
    base.shortBy = 100;
    std::uint32_t key = 0;
    // The data falls short, so the read fails and key is 0. 0x6E16 ends in 0x16, which is the 22
    // of the test's name. The job stays open, so the close below still succeeds.
    EXPECT_EQ(ZDMAPI_MgrRead(ZDMAPI_MGR_JOB, id, &key, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x6E16u);
    EXPECT_EQ(key, 0u);
    base.shortBy = 0;
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, id, &st), 1);
}

TEST_F(DataManager, BaseAnswersBecomeStatuses) {
    std::uint32_t id = 0;
    OpenArgs missing{"missing"};
    missing.file = "NOJOB";
    EXPECT_EQ(Open(missing, id, st), 0);
    EXPECT_EQ(st.ErrCode, 0x6E33u);  // the base's result code
    // Flags 1 turns the answer into a refusal although the job exists; 3, set again below, is a
    // value with which opens succeed.
    base.flags = 1;
    EXPECT_EQ(Open(OpenArgs{"negative"}, id, st), 0);
    EXPECT_EQ(st.ErrCode, 0x6EB1u);
    base.flags = 3;
    // An error answer of the base is its 32-byte answer header alone: its code is the sub code.
    base.openError = 24965;
    EXPECT_EQ(Open(OpenArgs{"no server answer"}, id, st), 0);
    EXPECT_EQ(st.ErrCode, 0x6EB1u);
    EXPECT_EQ(st.SubErrCode, 24965u);
    EXPECT_NE(std::string(ZDMAPI_LastErrorText()).find("ErrorCode[0x00006185]"), std::string::npos);
    base.openError = 0;
    const std::uint32_t ok = OpenJob();  // failed opens freed the slot
    EXPECT_EQ(ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, ok, &st), 1);
}

TEST(DataManagerChannel, ResponseFromAnotherThreadAndLinkFailureEndTheWait) {
    // A link that answers from its own thread, or reports the link lost.
    class ThreadedLink : public IDataApiLink {
    public:
        bool fail = false;
        std::thread worker;
        jobtest::FakeBase shape;  // only builds responses
        bool Send(const DmChain& request) override {
            // The request is copied into the thread, which may still run after Send has returned
            // and its reference argument is gone.
            worker = std::thread([this, request] {
                if (fail) {
                    DATAAPI_LinkFailure(4, 0x40);
                    return;
                }
                // An answer to an older request comes first and is dropped.
                DATAAPI_ReceiveResponse(4, shape.Response(dmmsg::BuildRequest(1, 17, 2, 0x1111, {}), 0, {}));
                // This answer carries the request's own 0x1234, unlike the 0x1111 before it, and
                // ends the wait.
                DATAAPI_ReceiveResponse(4, shape.Response(request, 0, {{152, {9, 9, 9, 9}}}));
            });
            return true;
        }
        bool ReadModulePosition(std::uint32_t& p) override {
            p = 2;
            return true;
        }
    };
    ThreadedLink link;
    DATAAPI_SetLink(&link);
    DmChain request = dmmsg::BuildRequest(1, 17, 2, 0x1234, {});
    DmChain response;
    std::uint32_t code = 0;
    EXPECT_EQ(DATAAPI_SendAndWait(kDataApiJob, request, 0x1234, response, code), 1);
    // The next Send assigns a new thread to worker, and assigning over one not yet joined would
    // end the program.
    link.worker.join();
    link.fail = true;
    EXPECT_EQ(DATAAPI_SendAndWait(kDataApiJob, request, 0x1234, response, code), 0);
    EXPECT_EQ(code, 0x40u);
    link.worker.join();
    // link is local, so the channel must not keep its address after the test.
    DATAAPI_SetLink(nullptr);
}

TEST(DataManagerMessage, ParametersNeverStraddleABlockAndTheScanStopsAtStrangeTags) {
    std::vector<dmmsg::Param> params;
    for (int i = 0; i < 40; ++i) params.push_back(dmmsg::Text(145, std::string(127, 'a' + i % 26).c_str()));
    const DmChain chain = dmmsg::BuildRequest(1, 17, 1, 5, params);
    ASSERT_EQ(chain.size(), 2u);
    // A text of 127 takes 132 bytes. After the 57 bytes that only the first block has, 30 of them
    // end at 4,017; a 31st would reach 4,149. The ten left start at the first byte of the second
    // block.
    EXPECT_EQ(chain[0].used, 57u + 30 * 132);  // the 31st would not fit
    EXPECT_EQ(chain[1].used, 10u * 132);

    jobtest::FakeBase shape;
    // Three parameters go in and one comes out: the second 152 has five bytes in place of four,
    // and the 161 after it is not reached.
    const DmChain r = shape.Response(chain, 0, {{152, {1, 2, 3, 4}}, {152, {1, 2, 3, 4, 5}}, {161, {7}}});
    const dmmsg::Response scan = dmmsg::ScanResponse(r);
    ASSERT_EQ(scan.params.size(), 1u);  // a DATAID of five bytes ends the scan
    EXPECT_EQ(scan.Get(161), nullptr);
}

}  // namespace
