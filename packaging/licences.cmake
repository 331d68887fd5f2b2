# The notices of what others made in Lendora, with the licence texts, in
# LENDORA_LICENCE_FOLDER (licenses/ beside a portable program, the
# documentation folder of an installed one), as the licences ask: Credits.txt
# names each part and its licence file; About opens it.
#   LENDORA_PLATFORM_TEXTS  Qt's qtbase_ru.qm, shipped beside a portable program
#   LENDORA_RUNTIME_FILES   the compiler's runtime DLLs shipped beside it
set(licences ${PROJECT_SOURCE_DIR}/LICENSES)
# LGPL-2.1 is Wine's Tahoma's, which only the Linux program brings; Credits.txt
# names it in every Lendora, so its text is there too.
set(texts ${licences}/Credits.txt ${licences}/CC-BY-3.0.txt ${licences}/xxHash.txt
          ${licences}/LGPL-2.1.txt)

set(from_debian "")
if(NOT LENDORA_DATA_IN_USER_FOLDER)
    # Qt's translation beside the program (the package takes the system's).
    list(APPEND texts ${licences}/LGPL-3.0.txt ${licences}/GPL-3.0.txt)
    list(APPEND from_debian ${LENDORA_PLATFORM_TEXTS})
endif()
if(WIN32)
    # Qt's own libraries: how they were built and where their exact source
    # is, written by tools/windows/build-qt into the Qt it builds.
    # Another Qt (an MSVC build with the Qt Company's) needs its own notice.
    get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
    set(qt_notices ${qt_prefix}/lendora-notices/Qt.txt ${qt_prefix}/lendora-notices/Qt-copyright.txt)
    foreach(notice ${qt_notices})
        if(NOT EXISTS ${notice})
            if(MINGW)
                set(level FATAL_ERROR)
            else()
                set(level WARNING)
            endif()
            message(${level} "${notice} is missing: Qt's licence asks for the notice of how "
                             "the Qt shipped was built (tools/windows/build-qt writes it)")
            list(REMOVE_ITEM qt_notices ${notice})
        endif()
    endforeach()
    list(APPEND texts ${qt_notices} ${licences}/LGPL-3.0.txt ${licences}/GPL-3.0.txt)
endif()
if(LENDORA_RUNTIME_FILES)
    list(APPEND texts ${licences}/GPL-3.0.txt ${licences}/GCC-exception-3.1.txt
                      ${licences}/winpthreads.txt)
    list(APPEND from_debian ${LENDORA_RUNTIME_FILES})
endif()
list(REMOVE_DUPLICATES texts)

# Where each file shipped from Debian's packages came from, and its source.
set(generated ${CMAKE_CURRENT_BINARY_DIR}/licences)
if(from_debian)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/debian-sources ${from_debian}
                    OUTPUT_VARIABLE sources RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "tools/debian-sources could not name the packages of ${from_debian}")
    endif()
    file(WRITE ${generated}/Sources.txt
         "The files beside Lendora that come from Debian's packages, and where the exact\n"
         "source of each can be had:\n\n${sources}")
    list(APPEND texts ${generated}/Sources.txt)
endif()

if(WIN32)
    # Notepad of older Windows shows a text with bare LF line ends as one line.
    foreach(text ${texts})
        get_filename_component(name ${text} NAME)
        file(READ ${text} content)
        string(REPLACE "\r\n" "\n" content "${content}")
        string(REPLACE "\n" "\r\n" content "${content}")
        file(WRITE ${generated}/crlf/${name} "${content}")
        install(FILES ${generated}/crlf/${name} DESTINATION ${LENDORA_LICENCE_FOLDER})
    endforeach()
else()
    install(FILES ${texts} DESTINATION ${LENDORA_LICENCE_FOLDER})
endif()
