# Runs `redline` once for a script test and checks what it did. The game runs
# in an empty working directory of its own (DATA_DIR-cwd), so a relative path
# in a script lands there and never in the source tree; the run must leave
# that directory empty.
#   REDLINE          the executable
#   DATA_DIR         data directory; removed first so every run starts fresh
#   SCRIPT           script to run (--headless --script SCRIPT --seed 1)
#   EXTRA_ARGS       more arguments, separated by '|'
#   EXPECTED_STATUS  exit status that must come back (default 0)
#   EXPECTED_STDOUT  file that stdout must equal exactly (optional)
#   EXPECTED_STDERR  file whose non-empty lines must each appear in stderr (optional)
#   SAVE_FILE        file copied to DATA_DIR/save.db before the run; it must be
#                    byte for byte the same afterwards (optional)
#   EXPECTED_FILES   files that must exist in DATA_DIR afterwards, '|'-separated (optional)
#   EXPECTED_WORK_FILES  files the run must write into its working directory
#                    (and nothing else), '|'-separated (optional)
#   ASSETS_DIR       assets folder for the run (REDLINE_ASSETS; optional)
#   ENVIRONMENT      NAME=VALUE pairs set for the run, '|'-separated (optional)
#   STORE_VALUES     KEY=VALUE pairs, '|'-separated, written into a fresh
#                    save.db by SAVE_TOOL before the run: where a player would
#                    be after some play (optional)
#   SAVE_TOOL        the redline-save executable (with STORE_VALUES)
#   REMOTE_CONFIG    file copied to DATA_DIR/remote_config.json before the run (optional)
#   WINDOWED         run with the game window instead of --headless; a run that
#                    cannot open one prints "SKIPPED: no game window" (optional)
#   RESTART_SCRIPT   a second script, run by a second process on the same data
#                    directory once the first has passed: what a player finds
#                    when the game starts again (optional; exit status 0)
#   RESTART_EXPECTED_STDOUT  file that the second run's stdout must equal (optional)
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED EXPECTED_STATUS)
  set(EXPECTED_STATUS 0)
endif()

file(REMOVE_RECURSE "${DATA_DIR}")
set(work_dir "${DATA_DIR}-cwd")
file(REMOVE_RECURSE "${work_dir}")
file(MAKE_DIRECTORY "${work_dir}")
if(SAVE_FILE)
  file(MAKE_DIRECTORY "${DATA_DIR}")
  file(COPY_FILE "${SAVE_FILE}" "${DATA_DIR}/save.db")
  file(SHA256 "${DATA_DIR}/save.db" save_before)
endif()

if(STORE_VALUES)
  file(MAKE_DIRECTORY "${DATA_DIR}")
  string(REPLACE "|" ";" pairs "${STORE_VALUES}")
  execute_process(COMMAND "${SAVE_TOOL}" "${DATA_DIR}/save.db" ${pairs} RESULT_VARIABLE store_status
    ERROR_VARIABLE store_error)
  if(NOT store_status EQUAL 0)
    message(FATAL_ERROR "could not write the save values: ${store_error}")
  endif()
endif()

if(REMOTE_CONFIG)
  file(MAKE_DIRECTORY "${DATA_DIR}")
  file(COPY_FILE "${REMOTE_CONFIG}" "${DATA_DIR}/remote_config.json")
endif()

set(args --data-dir "${DATA_DIR}" --seed 1)
if(NOT WINDOWED)
  list(PREPEND args --headless)
endif()
if(SCRIPT)
  list(APPEND args --script "${SCRIPT}")
endif()
if(EXTRA_ARGS)
  string(REPLACE "|" ";" extra "${EXTRA_ARGS}")
  list(APPEND args ${extra})
endif()

if(ASSETS_DIR)
  set(ENV{REDLINE_ASSETS} "${ASSETS_DIR}")
endif()
if(ENVIRONMENT)
  string(REPLACE "|" ";" pairs "${ENVIRONMENT}")
  foreach(pair IN LISTS pairs)
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} name)
    math(EXPR value_at "${at} + 1")
    string(SUBSTRING "${pair}" ${value_at} -1 value)
    set(ENV{${name}} "${value}")
  endforeach()
endif()
# Runs the game with `args`; sets status, out, err and the failure report.
macro(run_game)
  execute_process(COMMAND "${REDLINE}" ${args} WORKING_DIRECTORY "${work_dir}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "command (in ${work_dir}): ${REDLINE} ${args}\n--- stdout ---\n${out}--- stderr ---\n${err}")
endmacro()

# Fails unless stdout equals the file `expected` (`what` names the run).
function(require_stdout expected what)
  file(READ "${expected}" expected_out)
  if(NOT out STREQUAL expected_out)
    message(FATAL_ERROR "${what} differs from ${expected}\n--- expected ---\n${expected_out}${report}")
  endif()
endfunction()

run_game()
if(WINDOWED AND err MATCHES "no game window")
  message("SKIPPED: no game window")
  return()
endif()

if(NOT status STREQUAL "${EXPECTED_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\n${report}")
endif()

if(EXPECTED_STDOUT)
  require_stdout("${EXPECTED_STDOUT}" "stdout")
endif()

if(EXPECTED_STDERR)
  file(STRINGS "${EXPECTED_STDERR}" fragments)
  foreach(fragment IN LISTS fragments)
    if(fragment STREQUAL "")
      continue()
    endif()
    string(FIND "${err}" "${fragment}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "stderr lacks \"${fragment}\"\n${report}")
    endif()
  endforeach()
endif()

if(SAVE_FILE)
  file(SHA256 "${DATA_DIR}/save.db" save_after)
  if(NOT save_after STREQUAL save_before)
    message(FATAL_ERROR "the refused save file was changed\n${report}")
  endif()
endif()

if(RESTART_SCRIPT)
  list(REMOVE_ITEM args --script "${SCRIPT}")
  list(APPEND args --script "${RESTART_SCRIPT}")
  run_game()
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the second run's exit status is ${status}\n${report}")
  endif()
  if(RESTART_EXPECTED_STDOUT)
    require_stdout("${RESTART_EXPECTED_STDOUT}" "the second run's stdout")
  endif()
endif()

# Fails unless every file of the '|'-separated `names` exists in `dir`.
function(require_files dir names)
  string(REPLACE "|" ";" names "${names}")
  foreach(name IN LISTS names)
    if(NOT EXISTS "${dir}/${name}")
      message(FATAL_ERROR "${dir}/${name} was not created\n${report}")
    endif()
  endforeach()
endfunction()

require_files("${DATA_DIR}" "${EXPECTED_FILES}")
require_files("${work_dir}" "${EXPECTED_WORK_FILES}")
string(REPLACE "|" ";" work_files "${EXPECTED_WORK_FILES}")
file(GLOB left_behind RELATIVE "${work_dir}" "${work_dir}/*")
list(REMOVE_ITEM left_behind ${work_files})
if(left_behind)
  message(FATAL_ERROR "the run wrote into its working directory: ${left_behind}\n${report}")
endif()
