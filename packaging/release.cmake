# The release this tree is: the version and date of the top entry of debian/changelog, the one
# place they are written. Read here rather than through dpkg-parsechangelog, so that a build
# without Debian's tools has them too. Sets RADIALVIEW_VERSION (the version without a Debian
# revision) and RADIALVIEW_RELEASE_DATE (YYYY-MM-DD).
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)

# The entry's first line: "radialview (VERSION) DISTRIBUTION; urgency=...".
list(GET changelog_lines 0 heading)
if(NOT heading MATCHES "^radialview \\(([0-9.]+)([~-][^)]*)?\\) ")
    message(FATAL_ERROR "debian/changelog does not start with a radialview entry: ${heading}")
endif()
set(RADIALVIEW_VERSION ${CMAKE_MATCH_1})

# Its last line: " -- NAME <ADDRESS>  Fri, 18 Dec 2026 15:00:00 +0000".
set(trailer_pattern "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "${trailer_pattern}")
        break()
    endif()
endforeach()
if(NOT CMAKE_MATCH_3)
    message(FATAL_ERROR "debian/changelog's top entry has no dated trailer line")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
    message(FATAL_ERROR "debian/changelog's top entry has no month called ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")
set(day ${CMAKE_MATCH_1})
foreach(field IN ITEMS month day)
    if(${field} LESS 10)
        set(${field} 0${${field}})
    endif()
endforeach()
set(RADIALVIEW_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
