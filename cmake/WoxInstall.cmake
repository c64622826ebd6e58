# What `cmake --install` puts below the prefix: the programs in bin/, the shared objects, the
# language resource libraries and the vision-type table Vision.ini in lib/ (WoxHost finds them in
# "../lib"), the public header in include/, the host developer's guide and the sample job in share/.
# The target wox_installed builds all of it and nothing else.
include(GNUInstallDirs)

set(_wox_programs WoxHost WoxJobServer WoxBase WoxBaseEx jobtext)
install(TARGETS ${_wox_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(_wox_libraries Zibmlapi WoxJobReader)
foreach(rel IN LISTS WOX_VISION_RELEASES)
    list(APPEND _wox_libraries OcuChk${rel})
endforeach()
set(_wox_checker_languages)
foreach(rel IN LISTS WOX_CHECKER_RELEASES)
    list(APPEND _wox_libraries WoxChk${rel})
    list(APPEND _wox_checker_languages WoxChk${rel}US)
    install(FILES ${CMAKE_BINARY_DIR}/bin/WoxChk${rel}US.dll DESTINATION ${CMAKE_INSTALL_LIBDIR})
endforeach()
install(TARGETS ${_wox_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Each vision build's language library is made with it.
install(FILES ${WOX_VISION_LANGUAGE_LIBRARIES} DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The vision-type table beside the libraries, where WoxHost takes it for the roots it lays out.
install(FILES ${CMAKE_SOURCE_DIR}/samples/Vision.ini DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/WoxChk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/host-api.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/samples/SampleJob.txt ${CMAKE_BINARY_DIR}/bin/SampleJob.nc
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/samples)

add_custom_target(wox_installed)
add_dependencies(wox_installed ${_wox_programs} ${_wox_libraries} ${_wox_checker_languages} sample_jobs)
