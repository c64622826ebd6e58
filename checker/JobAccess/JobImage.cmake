# Libraries of the job access for the programs and tests that use it outside the checker library:
#   wox_jobimage   the image records, decoder, parse tree and queries (no platform needed);
#   wox_jobaccess  wox_jobimage with the local job API, the job cache, the job-access modes and
#                  the platform's data-manager interface.
include_guard(GLOBAL)
set(_ja ${CMAKE_SOURCE_DIR}/checker/JobAccess)
add_library(wox_jobimage STATIC
    ${_ja}/NcRecord.cpp ${_ja}/FileKinds.cpp ${_ja}/CNode.cpp ${_ja}/CParsedJob.cpp
    ${_ja}/CNCDataParser.cpp ${_ja}/JobQueries.cpp)
target_include_directories(wox_jobimage PUBLIC ${CMAKE_SOURCE_DIR}/checker ${CMAKE_SOURCE_DIR}/platform/include)

add_library(wox_jobaccess STATIC
    ${_ja}/JobTrace.cpp ${_ja}/JobCache.cpp ${_ja}/LocalJobApi.cpp ${_ja}/CHostJobAccess.cpp
    ${_ja}/ZibJob.cpp ${_ja}/HostReaderMode.cpp ${_ja}/JobAccessByMode.cpp)
# The data-manager interface comes with the platform library.
target_link_libraries(wox_jobaccess PUBLIC wox_jobimage woxplatform Threads::Threads)
