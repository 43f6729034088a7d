# Warnings are always shown; they fail the build only where we ask for it (tools/build.sh does), so a
# user's compiler with a new false positive still builds the game.
option(GB_WERROR "Treat compiler warnings in Gridbrawl's own code as errors" OFF)
if(GB_WERROR)
  list(APPEND GB_WARNINGS -Werror)
endif()
