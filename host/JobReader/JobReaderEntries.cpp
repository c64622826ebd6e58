/*
 * Passes calls made under plain C names on to the job reader and keeps no state of its own. The
 * job and its cursors live in the job reader, so a job has to be loaded, here through
 * WoxJobReaderLoad, before the other entries have anything to answer from.
 */
#include "JobReaderEntries.h"

#include <string>

#include "JobReader.h"

// C linkage keeps each name unmangled, so that a host in another language can look it up by that
// name, and default visibility exports it even from a library built with hidden symbols.
#define WOX_READER_EXPORT extern "C" __attribute__((visibility("default")))

WOX_READER_EXPORT const char* JeZibReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) {
    return jobreader::JeZibReadSimpleItem(kind, key, itemPath);
}
// The calls that take or give a handle go through jobreader::entry, whose handles are
// pointer-wide; JeZibReadSimpleItem has no handle and needs no such step.
WOX_READER_EXPORT ZibSectionHandle JeZibMOpen(std::int32_t kind, const char* key, const char* section,
                                              std::int32_t side, const char* extraKey) {
    return jobreader::entry::JeZibMOpen(kind, key, section, side, extraKey);
}
WOX_READER_EXPORT std::int32_t JeZibMClose(ZibSectionHandle h) { return jobreader::entry::JeZibMClose(h); }
WOX_READER_EXPORT std::int32_t JeZibMFirst(ZibSectionHandle h) { return jobreader::entry::JeZibMFirst(h); }
WOX_READER_EXPORT std::int32_t JeZibMLast(ZibSectionHandle h) { return jobreader::entry::JeZibMLast(h); }
WOX_READER_EXPORT std::int32_t JeZibMNext(ZibSectionHandle h) { return jobreader::entry::JeZibMNext(h); }
WOX_READER_EXPORT void JeZibMGetRecord() {}
WOX_READER_EXPORT const char* JeZibMGetValue(ZibSectionHandle h, const char* item) {
    return jobreader::entry::JeZibMGetValue(h, item);
}
WOX_READER_EXPORT std::int32_t JeZibMGoTo(ZibSectionHandle h, std::int32_t record) {
    return jobreader::entry::JeZibMGoTo(h, record);
}
WOX_READER_EXPORT std::int32_t JeZibMColumn(ZibSectionHandle h, const char* item) {
    return jobreader::entry::JeZibMColumn(h, item);
}
WOX_READER_EXPORT std::int32_t JeZibMColumnValue(ZibSectionHandle h, std::int32_t column, const char** text,
                                                 std::size_t* length) {
    return jobreader::entry::JeZibMColumnValue(h, column, text, length);
}
WOX_READER_EXPORT std::int32_t JeZibMColumnValues(ZibSectionHandle h, std::int32_t count, const std::int32_t* columns,
                                                  const char** texts, std::size_t* lengths) {
    return jobreader::entry::JeZibMColumnValues(h, count, columns, texts, lengths);
}
WOX_READER_EXPORT std::int32_t JeZibMColumnRecords(ZibSectionHandle h, std::int32_t column, std::int32_t first,
                                                   std::int32_t count, const char** texts, std::size_t* lengths) {
    return jobreader::entry::JeZibMColumnRecords(h, column, first, count, texts, lengths);
}
WOX_READER_EXPORT std::int32_t WoxJobReaderLoad(const char* path) {
    std::size_t size = 0;
    std::string cause;
    // The null test comes first because a std::string cannot be made from a null path. The image
    // size and the cause of a failure stay here; the caller learns only 1 or 0.
    return path != nullptr && jobreader::LoadFile(path, size, cause) ? 1 : 0;
}
