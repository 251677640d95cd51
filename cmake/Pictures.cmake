find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# vrk_add_pictures(<target> BUNDLE <name> PREFIX <resource folder> LIST <file>)
#
# Compiles the resources of a list file into <target> as a Qt bundle that registers itself on load.
# Apart from empty lines and "#" comments, a line of the list is one of
#
#   <resource name>  <width>x<height>  <SVG file>    rendered to PNG and stored uncompressed
#   <resource name>  text              <file>        stored as it is, zlib-compressed
#
# A resource name may hold blanks. A file's path may not, and is relative to the list.
function(vrk_add_pictures target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BUNDLE;PREFIX;LIST" "")
    cmake_path(ABSOLUTE_PATH arg_LIST)
    cmake_path(GET arg_LIST PARENT_PATH listDir)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${arg_LIST}")
    set(outDir "${CMAKE_CURRENT_BINARY_DIR}/${arg_BUNDLE}")

    set(entries "")
    set(files "")
    file(STRINGS "${arg_LIST}" lines REGEX "^[^#]" ENCODING UTF-8)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(.*[^ ]) +(([0-9]+)x([0-9]+)|text) +([^ ]+)$")
            message(FATAL_ERROR "${arg_LIST}: expected a name, a size and a file in \"${line}\"")
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(size "${CMAKE_MATCH_2}")
        set(width "${CMAKE_MATCH_3}")
        set(height "${CMAKE_MATCH_4}")
        set(path "${CMAKE_MATCH_5}")
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${listDir}" NORMALIZE OUTPUT_VARIABLE source)

        if(size STREQUAL "text")
            set(storage [[compression-algorithm="zlib" threshold="0"]])
            set(file "${source}")
        else()
            set(storage [[compression-algorithm="none"]])
            # Named for the drawing, so names that share a drawing and a size share one rendering.
            string(MAKE_C_IDENTIFIER "${path}" stem)
            set(file "${outDir}/${stem}-${size}.png")
            if(NOT file IN_LIST files)
                add_custom_command(OUTPUT "${file}"
                    COMMAND "${RSVG_CONVERT}" --width ${width} --height ${height} --output "${file}" "${source}"
                    DEPENDS "${source}"
                    COMMENT "Rendering ${path} at ${size}"
                    VERBATIM)
            endif()
        endif()
        list(APPEND files "${file}")
        file(RELATIVE_PATH relativeFile "${outDir}" "${file}")
        string(APPEND entries "  <file alias=\"${name}\" ${storage}>${relativeFile}</file>\n")
    endforeach()

    set(qrc "${outDir}/${arg_BUNDLE}.qrc")
    set(cpp "${outDir}/qrc_${arg_BUNDLE}.cpp")
    file(CONFIGURE OUTPUT "${qrc}" @ONLY
        CONTENT "<RCC><qresource prefix=\"@arg_PREFIX@\">\n@entries@</qresource></RCC>\n")
    add_custom_command(OUTPUT "${cpp}"
        COMMAND Qt5::rcc --name "${arg_BUNDLE}" --output "${cpp}" "${qrc}"
        DEPENDS "${qrc}" ${files}
        COMMENT "Bundling ${arg_BUNDLE}"
        VERBATIM)
    set_source_files_properties("${cpp}" PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE "${cpp}")
endfunction()
