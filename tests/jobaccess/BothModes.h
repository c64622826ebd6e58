#pragma once
// The two job-access modes a job test runs in, and the host reader of the host-reader mode: the
// text-job reader library answering the host's section calls.
#include "JobAccess/JobAccessContext.h"
#include "JobReader.h"

#include <gtest/gtest.h>

#include <string>

namespace jobtest {

enum class Mode { HostReader, JobImage };

// The test-name suffix of a mode.
inline std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
    return info.param == Mode::HostReader ? "HostReader" : "JobImage";
}

class LibraryHostReader : public IHostJobReader {
public:
    bool goTo = false;  // answers MGoTo as the test host does; else as a reader that cannot
    bool moveEntry = false;  // hands out its move entries as the library's reader does (go-to with goTo)
    bool direct = false;  // hands out its own item read as the library's reader does; else none
    bool columns = true;  // hands out its column-resolved reads as the test host does; else none
    bool rowValues = true;  // with them, the record-wide column read too
    bool columnRecords = true;  // with them, the column read of many records too
    std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                       const char* extra) override {
        return jobreader::JeZibMOpen(kind, key, section, side, extra);
    }
    std::int32_t MClose(std::int32_t c) override { return jobreader::JeZibMClose(c); }
    std::int32_t MFirst(std::int32_t c) override { return jobreader::JeZibMFirst(c); }
    std::int32_t MLast(std::int32_t c) override { return jobreader::JeZibMLast(c); }
    std::int32_t MNext(std::int32_t c) override { return jobreader::JeZibMNext(c); }
    const char* MGetValue(std::int32_t c, const char* item) override { return jobreader::JeZibMGetValue(c, item); }
    std::int32_t MGoTo(std::int32_t c, std::int32_t record) override {
        return goTo ? jobreader::JeZibMGoTo(c, record) : 0;
    }
    const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* path) override {
        return jobreader::JeZibReadSimpleItem(kind, key, path);
    }
    ItemEntry ItemEntryOf(std::int32_t c) override {
        if (!direct) return {};
        const auto read = [](std::intptr_t h, const char* item) {
            return jobreader::JeZibMGetValue(static_cast<std::int32_t>(h), item);
        };
        return {read, c};
    }
    ColumnEntry ColumnEntryOf(std::int32_t c) override {
        if (!columns) return {};
        const auto column = [](std::intptr_t h, const char* item) {
            return jobreader::JeZibMColumn(static_cast<std::int32_t>(h), item);
        };
        const auto value = [](std::intptr_t h, std::int32_t col, const char** text, std::size_t* length) {
            return jobreader::JeZibMColumnValue(static_cast<std::int32_t>(h), col, text, length);
        };
        const auto values = [](std::intptr_t h, std::int32_t count, const std::int32_t* cols, const char** texts,
                               std::size_t* lengths) {
            return jobreader::JeZibMColumnValues(static_cast<std::int32_t>(h), count, cols, texts, lengths);
        };
        const auto records = [](std::intptr_t h, std::int32_t col, std::int32_t first, std::int32_t count,
                                const char** texts, std::size_t* lengths) {
            return jobreader::JeZibMColumnRecords(static_cast<std::int32_t>(h), col, first, count, texts, lengths);
        };
        return {column, value, c, rowValues ? +values : nullptr, columnRecords ? +records : nullptr};
    }
    MoveEntry MoveEntryOf(std::int32_t c) override {
        if (!moveEntry) return {};
        const auto next = [](std::intptr_t h) { return jobreader::JeZibMNext(static_cast<std::int32_t>(h)); };
        const auto move = [](std::intptr_t h, std::int32_t record) {
            return jobreader::JeZibMGoTo(static_cast<std::int32_t>(h), record);
        };
        return {next, goTo ? +move : nullptr, c};
    }
};

}  // namespace jobtest
