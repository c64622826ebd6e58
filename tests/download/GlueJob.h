#pragma once
// The glue jobs of the download tests: the GLUE section's columns, a valid apply sequence, the
// road job's coordinate sections with glue order and sequence lines, and a valid glue-check mark.
#include "MarkJobText.h"
#include "SeqJobText.h"

#include <cstring>
#include <string>
#include <vector>

namespace gluejob {

using seqjob::Line;

inline const std::vector<std::string> kColumns = {
    "Id",         "GSQBN",       "GSQSC",    "GSQSS",      "Type",     "GSQX",     "GSQY",      "GSQZ",
    "GSQQ",       "LineLength",  "LineDirection", "GlueTime", "ApplyCheck", "MarkName", "GSQMMSTR", "GSQSMSTR",
    "GSQSM1STR",  "GSQSM2STR",   "GSQCM",    "HeightOffset", "ApplySpd", "OffsetZ",  "ApplyParameter"};

inline Line Valid(const std::string& id) {
    return {{"Id", id},           {"GSQBN", "1"},       {"GSQSC", "G" + id}, {"GSQSS", "0"},     {"Type", "D"},
            {"GSQX", "10.000"},   {"GSQY", "20.000"},   {"GSQZ", "0.000"},  {"GSQQ", "0.00"},   {"GlueTime", "10"},
            {"ApplyCheck", "0"},  {"GSQMMSTR", "FID1"}, {"GSQSMSTR", "FID2"}, {"GSQCM", "1"}, {"HeightOffset", "0.000"}};
}

inline std::string Glue(const std::vector<std::vector<std::string>>& order, const std::vector<Line>& lines,
                        const std::string& coordinate = roadjobs::kCoordinate) {
    return seqjob::Coordinate("GLUE", order, kColumns, lines, coordinate);
}

using marktest::MarkBlock;

inline const std::string kGMarkItems =
    "item \"MarkColor\" \"1\"\nitem \"MarkReadLevel\" \"100\"\nitem \"MarkScanArea\" \"2.00\"\n"
    "item \"GMKSIZA\" \"1.00\"\n";
// The road job's Mark blocks and a valid glue-check mark GM1.
inline const std::string kGMarks =
    std::string(roadjobs::kMarkBlocks).insert(std::strlen("group 7 {\n"), MarkBlock("GM1", kGMarkItems));

}  // namespace gluejob
