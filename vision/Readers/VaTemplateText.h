#pragma once
// Template texts of the vision data: a header of keyword lines, an alignment (position) table and
// an inspection (check) table, each part begun by a marker line ("ELEMENT,HEADER-",
// "ELEMENT,ALIGNMENT+", "ELEMENT,INSPECT+", or the part's word alone as the first field). A table
// is its column-name line and then one template line per data line. The readers of part shapes,
// top views and marks count a template's lines, so that their builder can take records of the
// right size, and then parse it; the header keywords each family knows differ (table in the
// source).
#include "Readers/VaShapeRecords.h"

#include <cstdint>

// The readers whose templates are parsed; each knows its own header keywords.
enum class VaTemplateFamily { Part, Tvr, Mark };

// The line counts of one template item as the counting pass stores them. The position and check
// getters take the column-name line off the stored count once per call (a second call answers one
// less again), so each is called once per count.
struct VaTemplateCounts {
    std::uint32_t position = 0, check = 0, header = 0;
    std::int32_t TakeHeader(std::uint32_t* count) const;
    std::int32_t TakePosition(std::uint32_t* count);
    std::int32_t TakeCheck(std::uint32_t* count);
};

// Counts the header, position and check lines of a template (prepared in place: two spare bytes
// must follow `length`). A null text stores 0 in the three counts; a table of fewer than two
// lines (its column-name line alone) counts 0.
void VaCountTemplateLines(char* text, std::uint32_t length, VaTemplateCounts& counts);

// Parses a template (prepared in place) into the model record, whose position and check arrays
// hold `position` and `check` lines (an absent array fills none). Each column-name line rebuilds
// `columnMap` from the template column table. Parsing ends with the text's last line, whatever
// the counts; lines are cut at 1,023 characters, fields at 63.
void VaParseTemplate(char* text, std::uint32_t length, VaTemplateFamily family, std::int16_t (&columnMap)[32],
                     VaModelRecord& model, std::uint32_t header, std::uint32_t position, std::uint32_t check);
