// The vision-type table through VaGetVisionIniData: found in the Ini folder beside the library's
// folder, handed out byte for byte, its format checked; the two faults are notices on standard
// error that never block.
#include "VisionLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three lines, each closed by CR LF, so rows can be appended directly. The third names the eleven
// fields that a row has to supply.
const std::string kHeader =
    "\"WOX\",1\r\n\"LightingType\",0/FrontLight\r\n\"OldVT\",\"NewVT\",\"P_Pattern\",\"ShutterSpeed[us]\","
    "\"Lighting\",\"BodyColor\",\"Height[um]\",\"WindowMode\",\"Type\",\"ShutterSpeed2[us]\",\"Lighting2\"\r\n";
// The rows carry no line end, which lets each case choose its own. Both have ten commas; empty
// fields count as fields.
const std::string kRow10 = "10,60,,40000,15,1,0,1,\"Type 10\",40000,15";
const std::string kRow20 = "20,75,+1,40000,15,,0,1,\"Type 20\",40000,15";
const std::string kInvalid = "Error: Invalid Vision.ini File\n";
const std::string kMissing = "Error: No Vision.ini File\n";

class VisionIniTest : public ::testing::Test {
protected:
    // The text handed out (or "(null)") and what was noticed on standard error.
    std::pair<std::string, std::string> Read(vistest::VisionLibrary& lib) {
        // Capturing has to begin before the call, or the notice would go to the real standard
        // error and be missed.
        testing::internal::CaptureStderr();
        const char* text = lib.VisionIniData();
        // The text is copied into a string, with null replaced first because a string cannot be
        // built from it. Fetching the captured output also ends the capture, so the next read can
        // start one.
        return {text != nullptr ? std::string(text) : "(null)", testing::internal::GetCapturedStderr()};
    }
    woxtest::TestRoot root;
};

TEST_F(VisionIniTest, TheTextIsHandedOutAsReadAndAMalformedOneIsNoticed) {
    // The row cases fit one rule: ten commas must stand before the row's last character. Row 10
    // has ten and passes. With a comma added it has eleven, but the last is the final character,
    // so ten still count. With ",7" added all eleven count and it fails. An empty eleventh field
    // leaves nine and fails too.
    const struct {
        const char* label;
        std::string text;
        bool valid;
    } cases[] = {
        {"rows of eleven fields, CR LF", kHeader + kRow10 + "\r\n" + kRow20 + "\r\n", true},
        {"last row without line end", kHeader + kRow10 + "\r\n" + kRow20, true},
        {"LF only", "\"WOX\",1\n\"LightingType\",0/FrontLight\n\"OldVT\"\n" + kRow10 + "\n", false},
        {"a stray CR", kHeader + "10,60\r,,40000,15,1,0,1,\"T\",40000,15\r\n", false},
        {"an LF without its CR", kHeader + kRow10 + "\n" + kRow20 + "\r\n", false},
        {"eleventh field empty: nine commas before the last", kHeader + "10,60,,40000,15,1,0,1,\"T\",40000,\r\n", false},
        {"eleven commas, the last one last", kHeader + kRow10 + ",\r\n", true},
        {"nine commas", kHeader + "10,60,,40000,15,1,0,1,\"T\",40000\r\n", false},
        {"twelve fields", kHeader + kRow10 + ",7\r\n", false},
        {"a row of one character", kHeader + "1\r\n", false},
        {"an empty line after the last row", kHeader + kRow10 + "\r\n\r\n", false},
        {"an empty line between rows", kHeader + kRow10 + "\r\n\r\n" + kRow20 + "\r\n", false},
        {"three lines", kHeader, true},
        {"two lines", "\"WOX\",0\r\n\"LightingType\",0/FrontLight\r\n", true},
        {"empty file", "", true},
        {"10,239 characters fit", std::string(10239, 'x'), true},
    };
    // One loaded library serves all cases, so each new text must be read afresh when asked for,
    // not kept from the previous call.
    vistest::VisionLibrary lib(root);
    lib.Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\Vision.ini", c.text);
        const auto [text, notice] = Read(lib);
        // Holds for the malformed cases as well: the notice does not withhold or alter the text.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(notice, c.valid ? "" : kInvalid);
    }
    EXPECT_TRUE(vistest::Sent().empty()) << "the host hears nothing of the table";
}

TEST_F(VisionIniTest, AFileTooLargeForTheBufferIsRefused) {
    vistest::VisionLibrary lib(root);
    lib.Start();
    // One character more than the 10,239 that still fit. Unlike a malformed text, this one is not
    // handed out at all, though the notice is the same.
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\Vision.ini", std::string(10240, 'x'));
    EXPECT_EQ(Read(lib), std::make_pair(std::string("(null)"), kInvalid));
}

TEST_F(VisionIniTest, WithoutTheFileTheAnswerIsNull) {
    vistest::VisionLibrary lib(root);
    lib.Start();
    // This places the file one level too deep, inside the library's own folder. Finding it there
    // would give a text instead of null, and the notice for an absent file differs from that for a
    // malformed one.
    root.write_file("C:\\QeltTamlo\\Client\\DataChk\\Ini\\Vision.ini", kHeader);  // not beside the folder
    EXPECT_EQ(Read(lib), std::make_pair(std::string("(null)"), kMissing));
}

TEST_F(VisionIniTest, ALibraryInARootFolderReadsTheIniFolderOfTheDrive) {
    // A drive root has no parent folder, so the Ini folder is expected directly below the root
    // itself.
    vistest::VisionLibrary lib(root, {}, "C:\\");
    lib.Start();
    root.write_file("C:\\Ini\\Vision.ini", kHeader + kRow10 + "\r\n");
    EXPECT_EQ(Read(lib), std::make_pair(kHeader + kRow10 + "\r\n", std::string()));
}

}  // namespace
