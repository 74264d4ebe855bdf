# The list of modes: one line each. Read by game/CMakeLists.txt and bots/CMakeLists.txt, and by
# scripts/check-includes, which allows a mode to include only the core (game/frame,
# game/services, game/people) and the modes it builds on.
#
#   deadline_mode(<name> <folder under game/> [BUILDS_ON <mode>...])
#
# A mode <name> (lower case) is:
#   - the folder game/<folder>/, whose CMakeLists.txt calls deadline_mode_library(<name>): the
#     static library deadline_<name>, linking the core and the modes it builds on only;
#   - its entry point Brannoc::Register<Name>Mode(), which registers its types;
#   - its pilot folder bots/<name>/, with the entry point bots::Register<Name>Pilot().
# The order of the list is the order of registration.
set(DEADLINE_MODES)
macro(deadline_mode name folder)
  cmake_parse_arguments(DEADLINE_MODE "" "" "BUILDS_ON" ${ARGN})
  if(DEADLINE_MODE_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "game/modes.cmake: mode '${name}': unexpected '${DEADLINE_MODE_UNPARSED_ARGUMENTS}'")
  endif()
  list(APPEND DEADLINE_MODES ${name})
  set(DEADLINE_MODE_${name}_FOLDER ${folder})
  set(DEADLINE_MODE_${name}_BUILDS_ON ${DEADLINE_MODE_BUILDS_ON})
endmacro()

deadline_mode(notebook notebook)
deadline_mode(judge minigames/judge)
deadline_mode(runner minigames/runner)
deadline_mode(redlight minigames/redlight)
deadline_mode(souls minigames/souls)
deadline_mode(god minigames/god BUILDS_ON notebook)
deadline_mode(word minigames/word)
