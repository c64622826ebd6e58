#pragma once
// What the modules of one run read alike from the lines of a side's MARK section: the record a
// line's sequence row made and the texts of its reference-list reads, by the line's place in the
// section, and the records a whole pass over the lines made. A module reads the lines itself
// where nothing was kept, and copies what was kept where its own state before the line or the
// pass is the one kept (the line's id, its record or all the records, the status): a step is
// kept only when it answered as read, wrote no trace line, made no report and left the status
// as it was, so that copying it drops no line and changes no status. The lines kept are forgotten
// when their source changes (LineCopySource).
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqRecord.h"
#include "ModuleClasses/Unit/ProdProg/Framework/LineCopySource.h"
#include "platform/ErrorReport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MarkLineCopies {
public:
    static constexpr std::size_t kIdSize = 32;
    // The rows of a line: the record and the line's board text before and after them.
    struct Row {
        bool kept = false;
        char id[kIdSize] = {};
        ErrStatus status{0, 0};
        int ignoreRange = 0;
        MarkSeqRecord before{};
        MarkSeqRecord after{};
        char boardBefore[32] = {};
        char board[32] = {};
    };
    // One item read: its text, the status it was read in and the id the line read before it.
    struct Read {
        bool kept = false;
        char id[kIdSize] = {};
        ErrStatus status{0, 0};
        std::string text;
    };
    struct Line {
        Read id;  // the sequence pass's reads
        Row row;
        Read refId;  // the reference-list pass's reads
        Read refList;
        Read secondId;
    };

    // A whole pass over the lines (its first move and its walk): the records and the board text
    // before it, the records it changed as they were after it, the board text after it, the
    // walk's answer and the lines it read. A pass made from records in a known state (`from`, a
    // state NewState named or kFreshRecords) is taken again from that state alone, without
    // comparing the records; one made from others (from 0) is taken where they equal `before`.
    struct Pass {
        bool kept = false;
        ErrStatus status{0, 0};
        int ignoreRange = 0;
        int answer = 0;
        std::int32_t lines = 0;
        std::size_t records = 0;  // the records in use
        std::uint64_t from = 0;
        std::uint64_t made = 0;  // the state it left the records in
        std::vector<MarkSeqRecord> before;  // where `from` is 0
        std::vector<std::int32_t> changed;  // ascending
        std::vector<MarkSeqRecord> after;   // of the records changed
        char boardBefore[32] = {};
        char board[32] = {};
        std::string lists;  // a reference-list pass's line state after it
    };
    // The state of records just allocated and initialized; a pass made from it changes them all.
    static constexpr std::uint64_t kFreshRecords = 1;
    // A state of the records no other names, of any copies.
    static std::uint64_t NewState();

    // Makes the lines kept those of the section at `path` (null: none) in the current job data
    // and job access; the lines of another are forgotten.
    void Use(const char* path);
    // The line at `place` (0 the first); null when no section is in use.
    Line* At(std::int32_t place);
    // Makes room for `lines` lines, so that a pass over them moves no line kept.
    void Expect(std::int32_t lines);
    // The count of the lines, kept where counting them was silent.
    struct Count {
        bool kept = false;
        ErrStatus status{0, 0};
        std::int32_t lines = 0;
    };
    // The count; null when no section is in use.
    Count* LineCount() { return m_source.InUse() ? &m_count : nullptr; }
    // The whole passes: over the order or sequence rows, and over the reference lists.
    static constexpr int kRowPass = 0, kRefListPass = 1;
    // The whole pass; null when no section is in use.
    Pass* WholePass(int pass = kRowPass) { return m_source.InUse() ? &m_passes[pass] : nullptr; }

private:
    LineCopySource m_source;
    std::vector<Line> m_lines;
    Count m_count;
    Pass m_passes[2];
};
