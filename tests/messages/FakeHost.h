#pragma once
// A message host that records every line it is handed ("E|", "W|" or "L|" and the line) and
// loads texts from the generated message string table.
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MessageHost.h"
#include "MessageReport.h"

// The lines, one per line.
std::string Join(const std::vector<std::string>& lines);

class FakeHost : public msg::IMessageHost {
public:
    FakeHost();

    int LoadMsgText(unsigned id, char* buf, int size) override;
    void MsgError(const char* line) override { sent.push_back(std::string("E|") + line); }
    void MsgWarning(const char* line) override { sent.push_back(std::string("W|") + line); }
    void MsgLogInformation(const char* line) override { sent.push_back(std::string("L|") + line); }
    void UncountWarning() override { --counted; }
    WORD LaneSide() const override { return side; }
    const char* LaneSecondName() const override { return name2; }
    const char* LaneThirdName() const override { return name3; }
    bool IsThirdLaneLoaded() const override { return lane3; }
    bool HasProfileSwitch(unsigned index) const override { return index < switches.size() && switches[index]; }

    // Counts the finding as the error entry does, then reports it; count defaults to the number
    // of arguments given.
    void Report(std::uint32_t errCode, std::uint32_t subCode, std::vector<const char*> args,
                int count = -1);
    std::string Joined() const;  // the lines sent, one per line

    std::map<unsigned, std::string> texts;
    std::vector<std::string> sent;
    int counted = 0;
    WORD side = 0;
    const char* name2 = "MODEL-NAME";
    const char* name3 = "LINE-NAME";
    bool lane3 = false;
    std::bitset<128> switches;  // bit i: the release profile has switch i (none, as in the generated cases)
    bool fillWithoutTerminator = false;  // LoadMsgText fills every byte with 't'
};
