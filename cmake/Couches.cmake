# The program's layers. Every folder of src/core and src/gui is a static library with an explicit file
# list; a library links only the libraries below it, and its files may include only their own folder
# and the folders of what it links. The check runs on every build (target kinobral_couches): an include
# that runs upward, or sideways to a library not linked, fails the build with the file and the line.

set_property(GLOBAL PROPERTY KINOBRAL_COUCHES "")
set_property(GLOBAL PROPERTY KINOBRAL_FICHIERS_COUCHES "")

# kinobral_bibliotheque(NOM DOSSIER dossier FICHIERS f... [LIENS bibliothèques du programme...]
#                       [EXTERNES autres cibles...])
# Files are relative to the folder. LIENS must name libraries declared before this one, so the links
# can only run one way.
function(kinobral_bibliotheque nom)
    cmake_parse_arguments(B "" "DOSSIER" "FICHIERS;LIENS;EXTERNES" ${ARGN})
    get_filename_component(dossier "${B_DOSSIER}" ABSOLUTE)
    list(TRANSFORM B_FICHIERS PREPEND "${dossier}/")
    add_library(${nom} STATIC ${B_FICHIERS})
    target_link_libraries(${nom} PUBLIC ${B_LIENS} ${B_EXTERNES})
    add_dependencies(${nom} kinobral_couches)
    kinobral_autoriser(${nom} "${dossier}" ${B_LIENS})
    set_property(GLOBAL APPEND PROPERTY KINOBRAL_COUCHES "${dossier}")
    set_property(GLOBAL APPEND PROPERTY KINOBRAL_FICHIERS_COUCHES ${B_FICHIERS})
endfunction()

# kinobral_ensemble(NOM bibliothèques...): one name for several libraries (kinobral_core, kinobral_gui).
function(kinobral_ensemble nom)
    add_library(${nom} INTERFACE)
    target_link_libraries(${nom} INTERFACE ${ARGN})
    kinobral_autoriser(${nom} "" ${ARGN})
endfunction()

# Records which folders the target may include: its own and, through its links, every folder below.
function(kinobral_autoriser nom dossier)
    set(autorises ${dossier})
    foreach(lien ${ARGN})
        get_property(connu GLOBAL PROPERTY KINOBRAL_AUTORISES_${lien} SET)
        if(NOT connu)
            message(FATAL_ERROR "${nom} links ${lien}, which is not declared before it: links run one way.")
        endif()
        get_property(dessous GLOBAL PROPERTY KINOBRAL_AUTORISES_${lien})
        list(APPEND autorises ${dessous})
    endforeach()
    list(REMOVE_DUPLICATES autorises)
    set_property(GLOBAL PROPERTY KINOBRAL_AUTORISES_${nom} "${autorises}")
    if(NOT dossier STREQUAL "")
        set_property(GLOBAL PROPERTY KINOBRAL_DOSSIER_AUTORISES_${dossier} "${autorises}")
    endif()
endfunction()

# Writes the layers' description and adds the check; call once, after every library is declared.
# RACINES are the include roots ("folder/file.h" is looked up below each).
function(kinobral_verifier_couches)
    get_property(dossiers GLOBAL PROPERTY KINOBRAL_COUCHES)
    get_property(fichiers GLOBAL PROPERTY KINOBRAL_FICHIERS_COUCHES)
    set(description "set(RACINES \"${ARGN}\")\nset(DOSSIERS \"${dossiers}\")\n")
    foreach(dossier ${dossiers})
        get_property(autorises GLOBAL PROPERTY KINOBRAL_DOSSIER_AUTORISES_${dossier})
        string(MAKE_C_IDENTIFIER "${dossier}" cle)
        string(APPEND description "set(AUTORISES_${cle} \"${autorises}\")\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/couches.cmake "${description}")
    set(tampon ${CMAKE_BINARY_DIR}/couches.stamp)
    add_custom_command(OUTPUT ${tampon}
        COMMAND ${CMAKE_COMMAND} -DCOUCHES=${CMAKE_BINARY_DIR}/couches.cmake
                -P ${PROJECT_SOURCE_DIR}/cmake/VerifierCouches.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${tampon}
        DEPENDS ${fichiers} ${CMAKE_BINARY_DIR}/couches.cmake ${PROJECT_SOURCE_DIR}/cmake/VerifierCouches.cmake
        COMMENT "Checking that every include runs down the layers"
        VERBATIM)
    add_custom_target(kinobral_couches DEPENDS ${tampon})
endfunction()
