# cmake -DLETTERTYPE=FILE -DSTEMPEL=STAMP -P Lettertypestempel.cmake
# Writes the label face's file as it is now (its size, modification time and
# SHA-256, or that it is missing) to STAMP, leaving STAMP alone when that is
# what it already says, so that only a changed face draws the atlas again.
if(EXISTS "${LETTERTYPE}" AND NOT IS_DIRECTORY "${LETTERTYPE}")
  file(SIZE "${LETTERTYPE}" grootte)
  file(TIMESTAMP "${LETTERTYPE}" tijd "%Y-%m-%dT%H:%M:%S.%f" UTC)
  file(SHA256 "${LETTERTYPE}" inhoud)
  set(nu "${LETTERTYPE}\n${grootte}\n${tijd}\n${inhoud}\n")
else()
  set(nu "${LETTERTYPE}\nmissing\n")
endif()
set(was "")
if(EXISTS "${STEMPEL}")
  file(READ "${STEMPEL}" was)
endif()
if(NOT nu STREQUAL was)
  file(WRITE "${STEMPEL}" "${nu}")
endif()
