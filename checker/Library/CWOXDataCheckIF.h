#pragma once
// The library interface singleton: binds the host, the message string table and the vision-data
// message library at initialisation, creates the check engine and starts check runs on it.
#include "Interface/BDataCheckIF.h"

#include <cstdint>

class CDataCheckEngine;
struct DtchkLaneEntry;

class CWOXDataCheckIF : public BDataCheckIF {
public:
    // The interface, created on first use; null when it cannot be allocated.
    static CWOXDataCheckIF* GetInstance();
    // Deletes the interface; a later GetInstance creates a fresh one.
    static void DeleteInstance();
    ~CWOXDataCheckIF() override;

    // Always answers 1; success is recorded in the initialised flag.
    std::int32_t Initialize() override;
    std::int32_t Terminate() override;
    std::int32_t StartEx(void* record) override;
    std::int32_t Start(void* record) override;
    void GetVersion(char* buffer) override;
    void DisplayWarning2(std::int32_t, std::int32_t) override {}
    void DisplayWarning(std::int32_t) override {}
    void CountVisionError() override;
    virtual std::int32_t StartExTempJob(void* record, void* nameRecord);
    virtual std::int32_t StartTempJob(void* record, void* nameRecord);
    virtual std::int32_t MultiStart(void* record);

    // The first failure code of the last initialisation (0 after a successful one).
    std::uint32_t InitCode() const { return initCode_; }

private:
    CWOXDataCheckIF();
    // A start call while not initialised: nothing can be checked, so it fails and says why.
    std::int32_t RefuseStart();
    // A start record that names no lanes to read (null, or a lane list that is null or of a
    // negative length): refused with the internal-error line, as a start that cannot check.
    std::int32_t RefuseRecord();
    // Steps 2 to 5 of the initialisation: install folder, library path, message string table;
    // answers the first failure code (0 none). fileName and folder name the library of a failure.
    std::uint32_t BindLanguageLibrary(char* libraryPath, char* fileName, char* folder);
    // Step 6: the vision-data message library; answers its initialisation's answer and sets the
    // code when none is set yet (a missing entry always replaces it).
    int BindVisionLibrary(const char* libraryPath, char* fileName, char* folder, std::uint32_t* code);
    void SendInitCode(std::uint32_t code, const char* fileName, const char* folder);
    void CopyNames(const DtchkLaneEntry* entries, int lanes);

    CDataCheckEngine* engine_ = nullptr;
    std::int32_t initialised_ = 0;
    std::uint32_t initCode_ = 0;
    char libraryPath_[260] = {};
    char languagePath_[260] = {};
};
