# wox_jobaccess, the job access for the programs and tests that use it outside the checker
# library: the job-image format with the local job API, the job cache, the job-access modes and
# the platform's data-manager interface.
include_guard(GLOBAL)
set(_ja ${CMAKE_SOURCE_DIR}/checker/JobAccess)
add_library(wox_jobaccess STATIC
    ${_ja}/JobTrace.cpp ${_ja}/JobCache.cpp ${_ja}/LocalJobApi.cpp ${_ja}/CHostJobAccess.cpp
    ${_ja}/ZibJob.cpp ${_ja}/HostReaderMode.cpp ${_ja}/JobAccessByMode.cpp)
target_include_directories(wox_jobaccess PUBLIC ${CMAKE_SOURCE_DIR}/checker)
# The data-manager interface comes with the platform library.
target_link_libraries(wox_jobaccess PUBLIC wox_jobimage woxplatform Threads::Threads)
