#pragma once
// The mark groups of the module being loaded (job section "MARKGROUP"): several board fiducials
// read with one camera view. Each group has a reading position on the panel, up to four reference
// marks (global fiducials that correct its position) and up to eight marks read together. The
// unit links each group to the mark records it reads, resolves its reference marks, and checks
// that those can correct the group's position and that its marks can be read in one view. One
// core per core index.
//
// Codes: kMsg5E5E mark-group data findings (items, reference marks, arrangement, group count, the
// sequence section missing); kMsg5E5A a mark outside the reading range; kMsg5E5B imaging values that
// differ within a group; kMsg5E5D a grouped mark that is no board fiducial; kMsg5E5F, kMsg5E60 a scan
// area of 0; kMsgAB3F mark groups in paired production; kFault5E08 no memory; kFault5E01, kFault5E03 getters
// (status only).
#include "JobArea/CJobAreaManager.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitSection;
class CUnitCoreMarkSeq;

class CUnitCoreMarkGroupSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5E15;
    static constexpr std::uint32_t kUnitCode = kMsg5E15;
    static constexpr std::uint32_t kGroupData = kMsg5E5E;
    static constexpr int kMarks = 8;  // marks of one group's reference list
    static constexpr std::uint16_t kMaxUsedGroups = 1000;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkGroupSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkGroupSeq(int coreIndex)
        : BUnitCore("CUnitCoreMarkGroupSeq", kErrBase, kUnitCode, coreIndex) {}

    // Binds the program pool and the mark core of the core index.
    void InitPerJob() override;
    // Forgets the records; no groups.
    void ClearInsideData();

    // --- Loading (MarkGroupSeqLoad.cpp) -------------------------------------------------------
    // The order pass: one record per line of the model's "MARKGROUP" section with its ID and
    // insert order (a missing section: no groups). 0 for no memory or a setter that fails.
    int CreateMarkGroupData(std::uint32_t localData, ErrStatus* status);
    // The sequence pass: each line of the side's "MARKGROUP" section stored in the record of its
    // ID (records sorted by ID); a line of no order record is passed over.
    int SetMarkGroupSeqData(std::uint32_t localData, ErrStatus* status);

    // --- Links to the marks (MarkGroupSeqLinks.cpp) -------------------------------------------
    // The used marks of each group's reference list; the groups that read one come first.
    int SetMarkGrUseFlag(ErrStatus* status);
    // The reference marks of every used group (each failure reported); answers 1 with groups.
    int SetMarkGrRefMarkIndex(ErrStatus* status);
    // The four names' global fiducials, in order; an empty name before a given one, or a name
    // without its fiducial, answers 0 with kMsg5E5E.
    int GetMarkGrRefMarkIndex(const char* const (&names)[4], std::int16_t (&out)[4], ErrStatus* status);
    // Whether the reference marks of each used group can correct its position: the first group
    // whose marks cannot (too few, or on one line) is reported and ends the check. 0 when a
    // position cannot be had.
    int CheckMarkGrGFMarkArrange(ErrStatus* status);

    // --- Checks after loading (MarkGroupSeqVision.cpp) ----------------------------------------
    // Only board fiducials in a group (kMsg5E5D), one set of imaging values a group (kMsg5E5B), every
    // mark within the reading range around the group's position (kMsg5E5A; a scan area of 0:
    // kMsg5E5F, kMsg5E60), then every board fiducial in a group (kMsg5E5C); in paired production only
    // kMsgAB3F. Answers 1.
    int CheckMarkGroupVisionParam(ErrStatus* status);
    // The first board-level solder mark, or fiducial converted from one: 1 with its index, else
    // 0 with -1.
    int GetSolderMarkIndex(std::int16_t* index, ErrStatus* status);

    // --- Getters (MarkGroupSeqGetters.cpp): kMsg5E5E without records, kFault5E03 beyond GroupCount --
    int GetMarkGroupProgRefList(std::uint16_t group, std::int32_t (&out)[kMarks], ErrStatus* status);
    int GetProgMarkGroupSeqID(std::uint16_t group, std::int32_t* value, ErrStatus* status);
    int GetProgMarkGroupMarkIndex(std::uint16_t group, std::int16_t (&out)[kMarks], ErrStatus* status);
    // The group's reading position turned by side and panel rotation, mm.
    int GetProgMarkGroupPosX(std::uint16_t group, double* value, ErrStatus* status);
    int GetProgMarkGroupPosY(std::uint16_t group, double* value, ErrStatus* status);
    int GetProgMarkGrRefMarkIndex(std::uint16_t group, std::int16_t (&out)[4], ErrStatus* status);

    std::uint16_t GroupCount() const { return m_usGroupCount; }
    std::uint16_t UsedGroupCount() const { return m_usUsedGroupCount; }
    const MarkGroupSeqRecord* Records() const { return m_pRecords; }

    // --- Setters of the item rows -------------------------------------------------------------
    int PriSetMarkGroupSeqID(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetMarkGroupInsertOrder(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetMarkGroupRefList(const UnitRow& row, const ItemRead& read, ErrStatus* status);

private:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kFault5E01; }
    MarkGroupSeqRecord* Rec(std::int32_t i) const { return m_pRecords + i; }

    int PriCountMarkGrOrderData(CUnitSection& section, ErrStatus* status);
    int PriAllocMarkGroupPolyDt(ErrStatus* status);
    int PriSetMarkGroupOrderData(CUnitSection& section, ErrStatus* status);
    int PriSetMarkGroupSeqData(CUnitSection& section, ErrStatus* status);
    int PriSetMarkGroupSeq1Rcd(CUnitSection& section, ErrStatus* status);
    // An empty item: missing essential data with the record's index as sub-code.
    int PriReportEmpty(const UnitRow& row, const ItemRead& read, ErrStatus* status) const;
    // The record of the sequence ID among the records sorted by ID; 0 when none.
    int PriSrchMarkGrSeqIDIdx(std::int32_t seqId, std::int32_t* index) const;
    void PriMoveUsedGroups();
    int PriChkParam(const char* func, std::uint16_t group, const void* out, ErrStatus* status) const;
    int PriGetGroupPos(const char* func, std::uint16_t group, bool y, double* value, ErrStatus* status);

    // The marks of one used group against its first mark's imaging values and the reading range.
    void PriCheckGroup(std::uint16_t group, ErrStatus* status);
    // 1 when the mark is a board fiducial, else reported with its kind's label.
    int PriCheckBoardFiducial(std::int16_t mark, ErrStatus* status);
    // The mark's shutter speed, lighting pattern and colour; 0 when one cannot be had.
    int PriVisionValues(std::int16_t mark, std::int32_t (&values)[3]);
    void PriReportVision(std::int16_t mark, const std::int32_t (&values)[3], bool first, ErrStatus* status);
    void PriCheckReadingRange(std::int16_t mark, double groupX, double groupY, ErrStatus* status);

    MarkGroupSeqRecord* m_pRecords = nullptr;
    CUnitCoreMarkSeq* m_pMarks = nullptr;
    std::uint16_t m_usGroupCount = 0;
    std::uint16_t m_usUsedGroupCount = 0;
};
