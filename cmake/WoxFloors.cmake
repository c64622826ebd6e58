# The floors of the checker library, lowest first. Each floor is a library of its folders; its
# sources include their own floor's and lower floors' folders only. The build gives each floor an
# include folder that holds only those folders (wox_floor_libraries), so that an include of a higher
# floor does not compile, and the guard test (FloorGuard.cmake) names every such include.
set(WOX_FLOORS profile jobaccess legacydata engine vision units checks coordinators)
# The release profile and the pure predicates that every build reads.
set(WOX_FLOOR_profile legacy/Release legacy/Kes legacy/Predicates)
# Job access: the job's sections through the job image or the host's reader, IJobBlockAccess.
set(WOX_FLOOR_jobaccess checker/JobAccess)
# The older builds' in-library data manager, its job-access binding and the release set-up.
set(WOX_FLOOR_legacydata legacy/DataManager legacy/JobApi legacy/Slots legacy/Setup)
# The check engine, the library interface and what they use.
set(WOX_FLOOR_engine checker/Common checker/JobArea checker/Settings checker/Interface checker/Engine
    checker/Adapters checker/Library)
# The vision part-shape data and the checker's answers to the vision processor.
set(WOX_FLOOR_vision vision/Geometry vision/Convert vision/Readers vision/Builders vision/Checks
    checker/VisionAdapters)
# The production-program data units, the checks that read several units, the coordinators.
set(WOX_FLOOR_units Module/ModuleClasses/Unit)
set(WOX_FLOOR_checks Module/ModuleClasses/Check)
set(WOX_FLOOR_coordinators Module/ModuleClasses/Coordinator)

# The folders on no floor that sources include from: the release units of the release libraries.
set(WOX_FLOOR_FREE checker/release)
# The folders whose sources include by the folder's path below them ("Engine/X.h" for
# checker/Engine/X.h); every other folder is included from the tree's root ("legacy/Release/X.h").
set(WOX_FLOOR_INCLUDE_ROOTS checker vision Module)

# wox_floor_include_name(folder out): the path by which sources include the folder.
function(wox_floor_include_name folder out)
    set(name "${folder}")
    foreach(root IN LISTS WOX_FLOOR_INCLUDE_ROOTS)
        string(REGEX REPLACE "^${root}/" "" name "${name}")
    endforeach()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# wox_floor_libraries(): one object library woxchk_<floor> per floor, compiled with the include
# folder <build>/floors/<floor>, which links the source folders of that floor and the floors below
# it under their include names; each floor takes the usage requirements of the one below it, the
# lowest those of the layers under the checker library. woxchk_core carries every floor's objects
# and the whole tree's include paths, for the release libraries and the tests.
function(wox_floor_libraries)
    set(stage_root ${CMAKE_BINARY_DIR}/floors)
    file(REMOVE_RECURSE ${stage_root})
    set(below "")
    set(folders "")
    set(objects "")
    foreach(floor IN LISTS WOX_FLOORS)
        list(APPEND folders ${WOX_FLOOR_${floor}})
        set(stage ${stage_root}/${floor})
        set(sources "")
        foreach(folder IN LISTS folders)
            wox_floor_include_name(${folder} name)
            get_filename_component(parent ${stage}/${name} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            if(EXISTS ${CMAKE_SOURCE_DIR}/${folder})
                file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${stage}/${name} SYMBOLIC)
            endif()
        endforeach()
        foreach(folder IN LISTS WOX_FLOOR_${floor})
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
            list(APPEND sources ${found})
        endforeach()
        # A floor without sources yet (its folders still to come) passes its requirements on.
        if(sources)
            add_library(woxchk_${floor} OBJECT ${sources})
            target_include_directories(woxchk_${floor} PRIVATE ${stage})
            list(APPEND objects $<TARGET_OBJECTS:woxchk_${floor}>)
            set(scope PUBLIC)
        else()
            add_library(woxchk_${floor} INTERFACE)
            set(scope INTERFACE)
        endif()
        if(below)
            target_link_libraries(woxchk_${floor} ${scope} woxchk_${below})
        else()
            target_link_libraries(woxchk_${floor} ${scope} woxplatform woxmessages wox_jobimage)
        endif()
        set(below ${floor})
    endforeach()
    add_library(woxchk_core INTERFACE)
    target_link_libraries(woxchk_core INTERFACE woxchk_${below} ${objects})
    target_include_directories(woxchk_core INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/checker
                               ${CMAKE_SOURCE_DIR}/vision ${CMAKE_SOURCE_DIR}/Module)
endfunction()
