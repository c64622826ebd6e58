/*
 * Connects the engine's report routes with the message builders. Loading the library installs one
 * dispatcher per route; a dispatcher collects the finding's arguments as texts, wraps the engine
 * in a short-lived host and runs its builder, which calls back through that host. Texts and
 * message lines go through the engine's interface object, while the lane's side and names come
 * from its run context.
 */
#include "EngineMessageHost.h"

#include "MessageReport.h"

#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Engine/ReportDispatch.h"
#include "Interface/BDataCheckIF.h"

namespace msg {

int EngineMessageHost::LoadMsgText(unsigned id, char* buf, int size) {
    // Without an interface object the caller still gets an empty, terminated text and length 0;
    // the three senders below then drop their line.
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) return dataCheckIF->LoadMsgText(id, buf, size);
    if (buf != nullptr && size > 0) buf[0] = '\0';
    return 0;
}

void EngineMessageHost::MsgError(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgError(0, line);
}

void EngineMessageHost::MsgWarning(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgWarning(0, line);
}

void EngineMessageHost::MsgLogInformation(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgLogInformation(0, line);
}

void EngineMessageHost::UncountWarning() { engine_.UncountWarning(); }

WORD EngineMessageHost::LaneSide() const { return static_cast<WORD>(engine_.RunContext().side); }

// The lane entry's further names: name3 (opened with the second-name flag), name4, name5.
const char* EngineMessageHost::LaneSecondName() const { return engine_.RunContext().name4; }
const char* EngineMessageHost::LaneThirdName() const { return engine_.RunContext().name5; }

// Index 2 is the third lane; only the answer 1 counts as loaded.
bool EngineMessageHost::IsThirdLaneLoaded() const { return ProgramServices().IsProgLoaded(2) == 1; }

namespace {

using Builder = void (*)(IMessageHost&, const ERROR_INFO*, WORD, MsgArgs);

// One route's dispatcher: the finding's sixteen words as texts, the selector as their count.
template <Builder Build>
int Deliver(CDataCheckEngine& engine, ERROR_INFO* status, std::uint16_t selector, const ReportArgs& args) {
    // This array lives on the stack, so a builder must not keep it beyond its return.
    const char* texts[ReportArgs::kCount];
    for (int i = 0; i < ReportArgs::kCount; ++i) texts[i] = args.Text(i);
    EngineMessageHost host(engine);
    Build(host, status, selector, texts);
    return 1;
}

struct RouteRow {
    ReportRoute route;
    ReportDispatcher dispatcher;
};

// The builder is a template argument, so each dispatcher is a plain function pointer that carries
// no state.
#define MSG_ROUTE_ROW(g) {ReportRoute::kGroup##g, &Deliver<&ReportGroup##g>},
constexpr RouteRow kRoutes[] = {
    {ReportRoute::kScenario, &Deliver<&ReportScenario>},
    MSG_GROUP_DISPATCHERS(MSG_ROUTE_ROW)
};
#undef MSG_ROUTE_ROW

// The checker library routes its findings to the builders from the moment it is loaded.
[[maybe_unused]] const bool kRoutesInstalled = (InstallMessageRoutes(), true);

}  // namespace

void InstallMessageRoutes() {
    // Runs during the library's static initialisation; kRoutes is constexpr and therefore ready by
    // then.
    for (const RouteRow& r : kRoutes) SetReportDispatcher(r.route, r.dispatcher);
}

}  // namespace msg
