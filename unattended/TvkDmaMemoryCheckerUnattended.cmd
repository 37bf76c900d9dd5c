@echo off
setlocal enableextensions disabledelayedexpansion
rem Runs TvkDmaMemoryChecker.exe from this script's folder without asking anything, keeps its
rem whole output in a log file and ends with an exit code that says what happened. The
rem checker's own exit code is always 0, so the verdict is read from what it printed.
rem
rem   TvkDmaMemoryCheckerUnattended.cmd [/log FILE] [-AutoUpdate] [-AutoUpdateOnlyIfOverlap]
rem
rem The arguments may come in any order. Without an option it gives -AutoUpdate
rem -AutoUpdateOnlyIfOverlap. The log is FILE, or %TEMP%\TvkDmaMemoryChecker.log
rem (%SystemRoot%\Temp\TvkDmaMemoryChecker.log without TEMP); each run replaces it, and
rem nothing else is written or deleted.
rem
rem Exit codes:
rem   0  nothing to do: optimally configured, or no finding
rem   1  updated: hwcontrol.exe was run with the new settings; reboot, then run this again
rem   2  the update failed (hwcontrol.exe missing or failing)
rem   3  a risky layout left as it is: overlap with the PCI space or beyond the installed
rem      memory, and no update (none offered, not accepted, or the settings cannot be computed)
rem   4  memory is wasted and left as it is (not risky)
rem   5  not judged: the driver is not installed, has 0 MB, or the system is not Windows XP
rem   6  arguments not understood, or a caller's cmd /u: the checker did not run
rem   7  the checker is missing, could not be started or ended abnormally before any update,
rem      or Windows' find.exe is missing or does not work (then the checker did not run)
rem   8  the log file cannot be written, or exists and is not a log of this script: nothing ran
rem   9  the report could not be read back whole, or the checker ended abnormally after it
rem      began an update: an update may have been applied
rem  10  not judged: a WMI query failed
rem When several apply: 8 first, then 6, then 7. An update's outcome (1, 2, or 9 for an update
rem begun without one) decides over the finding, and 5 over 10.
rem
rem Text from outside (arguments, this script's folder, the environment, the log's first line)
rem is data only: it is always expanded inside quotes, with its quotes removed or doubled
rem first, or printed by SET /P inside quotes, so that no "&", "|", "<", ">", "^" or
rem parenthesis in it is read as part of a command, and delayed expansion stays off, so that
rem "!" is an ordinary character. No dynamic variable is read (%random%, %errorlevel%, %cd%,
rem ...), so a variable of that name changes nothing, and every variable the script uses is
rem cleared first. No line holds an argument twice, so no argument cmd passes makes a line
rem longer than cmd reads. Windows' own tools are started by their full path, so a find.bat
rem in the current directory or a PATH without the system folder changes nothing, and
rem nothing is started through COMSPEC (no pipe, no FOR /F over a command). %0 is read before
rem any SHIFT moves it.
for %%V in (script folder checker hwcontrol system_root find log full_log checked_log log_rest) do set "%%V="
for %%V in (log_attributes log_size own_line first_line first_line_quoted mark unicode) do set "%%V="
for %%V in (tools_missing log_given log_untouched not_a_log checker_ran crashed auto_update) do set "%%V="
for %%V in (only_if_overlap code verdict shown_log argument word bare file options long_test) do set "%%V="
for %%V in (unquoted hashed) do set "%%V="
set "script=%~f0"
set "folder=%~dp0"
set "checker=%~dp0TvkDmaMemoryChecker.exe"
set "hwcontrol=%~dp0hwcontrol.exe"
rem A text is longer than N characters when its first N+1 followed by N+1 "#" still end with
rem N+1 "#": no substring starts beyond its text's end (Wine's cmd reads past the end then).
set "pad25=#########################"
set "pad260=##########################"
set "pad260=%pad260%%pad260%%pad260%%pad260%%pad260%%pad260%%pad260%%pad260%%pad260%%pad260%"
rem A variable that is not set is never expanded with a substitution, which would leave part
rem of the substitution behind. A SystemRoot holding a quote names no folder, and one that is
rem no full path would name a find.exe below the current directory: Windows' tools are then
rem not found. The quotes of TEMP are doubled as it is read, which keeps what follows one
rem inside the SET's quotes; such a log is then refused.
if not defined SystemRoot goto system_root_read
set "system_root=%SystemRoot:"=%"
if not defined system_root goto system_root_read
set "long_test=%system_root:~0,260%%pad260%"
if "%long_test:~260%"=="%pad260%" goto system_root_read
if not "%SystemRoot:"=#%"=="%system_root%" goto system_root_read
for %%R in ("%system_root%") do if /i not "%%~fR"=="%system_root%" goto system_root_read
set "find=%system_root%\system32\find.exe"
set "log=%system_root%\Temp\TvkDmaMemoryChecker.log"
:system_root_read
if not defined TEMP goto temp_read
set "log=%TEMP:"=""%\TvkDmaMemoryChecker.log"
:temp_read

rem Every argument is read, even after one that is not understood, so that the verdict goes to
rem the log that /log names wherever it stands. An argument is expanded once, into a SET
rem inside quotes; it is compared only with its quotes removed, and one that holds a quote is
rem not understood (a FILE that holds one is refused with the log below). One longer than the
rem longest option is not understood before any line holds it twice.
:next_argument
set "argument=%~1"
if not defined argument goto empty_argument
set "word=%argument:"=%"
if not defined word goto argument_not_understood
set "long_test=%word:~0,25%%pad25%"
if "%long_test:~25%"=="%pad25%" goto argument_not_understood
if not "%argument:"=#%"=="%word%" goto argument_not_understood
if /i "%word%"=="/log" goto log_argument
if "%word%"=="-AutoUpdate" (
  set "auto_update=-AutoUpdate"
  goto argument_read
)
if "%word%"=="-AutoUpdateOnlyIfOverlap" (
  set "only_if_overlap=-AutoUpdateOnlyIfOverlap"
  goto argument_read
)
:argument_not_understood
set "code=6"
goto argument_read
:empty_argument
rem %~1 is empty at the end of the arguments and for an empty argument (""), which is not
rem understood. Here %1 holds nothing but quotes, so it can be expanded as it is.
set "bare=%1"
if not defined bare goto arguments_read
set "code=6"
goto argument_read
:log_argument
rem A second /log is not understood: which file was meant cannot be told. Nor is a FILE that
rem begins as an option or /log does (an empty variable between /log and an option, say).
if defined log_given set "code=6"
set "file=%~2"
set "word=-"
if defined file set "word=%file:"=%-"
if "%word:~0,1%"=="-" set "file="
if "%word:~0,1%"=="/" set "file="
if not defined file set "code=6"
if not defined log_given if defined file set "log=%file%"
set "log_given=1"
shift
:argument_read
shift
goto next_argument
:arguments_read
set "options=%auto_update% %only_if_overlap%"
if "%options%"==" " set "options=-AutoUpdate -AutoUpdateOnlyIfOverlap"

rem The log must be one plain file that can be written; anything else ends the run with 8
rem before any file is touched. Without /log, TEMP and SystemRoot there is no log.
if not defined log goto log_not_writable
rem A path of 260 characters or more is refused as it was given, before any line holds it
rem twice. A quote, "*" or "?" cannot be in a file name; the wildcards would also make FOR
rem below look for matching files (Wine's for none), where any other name gives one full path.
rem Quotes are counted by removing them two ways, which leaves the strings compared free of them.
set "checked_log=%log:"=%"
if not defined checked_log goto log_not_writable
set "long_test=%checked_log:~0,260%%pad260%"
if "%long_test:~260%"=="%pad260%" goto log_not_writable
if not "%log:"=#%"=="%checked_log%" goto log_not_writable
if not "%checked_log:**=%"=="%checked_log%" goto log_not_writable
if not "%checked_log:?=%"=="%checked_log%" goto log_not_writable
for %%L in ("%checked_log%") do (
  set "full_log=%%~fL"
  set "log_attributes=%%~aL-"
)
set "long_test=%full_log:~0,260%%pad260%"
if "%long_test:~260%"=="%pad260%" goto log_not_writable
set "log=%full_log%"
rem Windows names a device (NUL, CON, COM1.log, ...) by a path in \\.\ (one in \\?\ holds "?");
rem a ":" after the drive's names a stream of a file (x.exe::$DATA is the program itself).
if "%log:~0,4%"=="\\.\" goto log_not_writable
set "log_rest=%log:~2%"
if not "%log_rest::=%"=="%log_rest%" goto log_not_writable
if "%log_attributes:~0,1%"=="d" goto log_not_writable
rem The files the run needs are refused by name, so that none is made where it is missing.
rem Without find.exe an existing file stays as it is: the run cannot go on.
if /i "%log%"=="%script%" goto log_not_writable
if /i "%log%"=="%checker%" goto log_not_writable
if /i "%log%"=="%hwcontrol%" goto log_not_writable
if defined find if /i "%log%"=="%find%" goto log_not_writable
if not exist "%log%" goto existing_read
if not defined find goto log_unvetted
if not exist "%find%" goto log_unvetted
rem An existing file, under any of its names, is replaced only when it is empty or its first
rem line, without quotes, begins with "TvkDmaMemoryCheckerUnattended: " (a mark or a verdict),
rem is the checker's banner, or ends as the checker's WMI failure lines do (". Error code = 0x"
rem and eight characters); find must find such a line first (Wine's gives 1 for a file that it
rem cannot read, such as the running script), and no "%%A", which Wine's FOR /F would expand
rem again without end. No program is such a file (Wine's FOR /F reads no line of one).
for %%L in ("%log%") do set "log_size=%%~zL"
if "%log_size%"=="0" goto existing_read
for %%T in ("TvkDmaMemoryCheckerUnattended: " "Trevok TvkDma memory checker." ". Error code = 0x") do (
  "%find%" %%T "%log%" >nul 2>nul
  if not errorlevel 1 set "own_line=1"
)
if not defined own_line goto log_not_a_log
"%find%" "%%A" "%log%" >nul 2>nul
if not errorlevel 1 goto log_not_a_log
call :read_first_line 2>nul
if defined first_line_quoted goto log_not_a_log
if not defined first_line goto log_not_a_log
if "%first_line:~0,31%"=="TvkDmaMemoryCheckerUnattended: " goto existing_read
if "%first_line%"=="Trevok TvkDma memory checker." goto existing_read
if "%first_line:~-25,17%"==". Error code = 0x" goto existing_read
:log_not_a_log
set "not_a_log=1"
goto log_not_writable
:existing_read
rem Whether the log can be written shows in what it holds afterwards: cmd's error level after
rem a failed redirection cannot be relied on, and a file that another program holds open or
rem that is read-only keeps its old contents. Two marks are written, one after the other, so
rem that no old contents can pass for both, the second the longer, which a disk that the first
rem fills fails. The messages of a failed redirection go nowhere: the script prints its verdict
rem alone. A caller's cmd /u writes the marks in UTF-16, which find cannot read: their size
rem shows it, and such a run is refused.
set "mark=TvkDmaMemoryCheckerUnattended: the log can be written"
call :write_mark 2>nul
if defined first_line_quoted goto mark_not_read
if not "%first_line%"=="%mark%" goto mark_not_read
set "mark=TvkDmaMemoryCheckerUnattended: the log can be written again"
call :write_mark 2>nul
if defined first_line_quoted goto log_not_writable
if not "%first_line%"=="%mark%" goto log_not_writable
goto log_ready
:mark_not_read
rem In UTF-16 each mark and its line end take two bytes a character: 110 and 122 bytes.
for %%L in ("%log%") do set "log_size=%%~zL"
if not "%log_size%"=="110" goto log_not_writable
set "mark=TvkDmaMemoryCheckerUnattended: the log can be written again"
call :write_mark 2>nul
for %%L in ("%log%") do set "log_size=%%~zL"
if not "%log_size%"=="122" goto log_not_writable
set "unicode=1"
set "code=6"
goto finish
:log_not_writable
set "code=8"
goto finish
:log_unvetted
set "log_untouched=1"
if defined code goto finish
set "tools_missing=1"
set "code=7"
goto finish
:log_ready
if defined code goto finish
rem Without a find.exe that reads the log the report could not be read, so the checker, which
rem may apply an update, does not run either.
set "tools_missing=1"
if not defined find goto finish_tools
if not exist "%find%" goto finish_tools
"%find%" "%mark%" "%log%" >nul 2>nul
if errorlevel 1 goto finish_tools
set "tools_missing="
if not exist "%checker%" set "code=7"
if defined code goto finish

rem Standard input is empty: a question that the options leave open is answered "no". The
rem checker runs in this script's folder (pushd gives 1 when it cannot), so that the
rem hwcontrol.exe it starts is the one beside it or the system's, never the caller's. Its
rem standard error, which only cmd's complaint about a program that cannot start would fill,
rem is dropped, so that every log begins with a line of the checker's or of this script.
pushd "%folder%"
if errorlevel 1 set "code=7"
if defined code goto finish
set "checker_ran=1"
"%checker%" %options% <nul >"%log%" 2>nul
if errorlevel 1 set "crashed=1"
if not errorlevel 0 set "crashed=1"
popd

rem One finding per run; the first line found decides, so an update's outcome comes before the
rem finding that led to it; an update begun without one, or by a checker that then ended
rem abnormally, may have been applied. The report's last line alone means no finding.
call :code_if_found 1 "Update succeded."
call :code_if_found 2 "Update failed."
call :code_if_found 9 "Updating Trevok TvkDma start address"
if defined crashed if defined code set "code=9"
if defined crashed if not defined code set "code=7"
call :code_if_found 5 "Trevok TvkDma is not installed."
call :code_if_found 5 "Trevok TvkDma is installed with 0 MB of non-paged memory."
call :code_if_found 5 "This program is only supported on Windows XP 32-bit"
call :code_if_found 10 "Error code = 0x"
call :code_if_found 4 "Trevok TvkDma is not optimaly configured;"
call :code_if_found 3 "Trevok TvkDma memory overlaps the PCI address space."
call :code_if_found 3 "Trevok TvkDma is using more memory then is available on the PC."
call :code_if_found 3 "The recommended settings cannot be computed"
call :code_if_found 0 "Trevok TvkDma is optimaly configured."
call :code_if_found 0 "Start address of PCI address space:"
if not defined code set "code=7"
goto finish

:finish_tools
set "code=7"
:finish
call :verdict_for_code
rem After a run of the checker the verdict stands only when it is read back from the log, after
rem the whole report (a full disk cuts both): otherwise 9, appended where it fits.
if not defined checker_ran goto verdict_printed
call :append_verdict 2>nul
"%find%" "%verdict%" "%log%" >nul 2>nul
if not errorlevel 1 goto verdict_printed
set "code=9"
call :verdict_for_code
call :append_verdict 2>nul
:verdict_printed
<nul set /p "=%verdict%"
if defined shown_log <nul set /p "=%log%"
echo/
if defined checker_ran exit /b %code%
if defined log_untouched exit /b %code%
if not %code%==8 call :replace_log 2>nul
exit /b %code%

:verdict_for_code
if %code%==0 set "verdict=nothing to do"
if %code%==1 set "verdict=updated: hwcontrol.exe was run with the new settings; reboot the PC, then run this script again to confirm"
if %code%==2 set "verdict=the update failed"
if %code%==3 set "verdict=a risky layout is left as it is"
if %code%==4 set "verdict=memory is wasted and left as it is"
if %code%==5 set "verdict=not judged: driver not installed, 0 MB, or not Windows XP"
if %code%==6 set "verdict=arguments not understood"
if %code%==6 if defined unicode set "verdict=the caller's cmd /u writes the log in Unicode, which find cannot read: nothing ran"
if %code%==7 set "verdict=the checker is missing, could not be started or ended abnormally"
if %code%==7 if defined tools_missing set "verdict=Windows' tools were not found: no working find.exe in the system folder, nothing ran"
if %code%==8 set "verdict=the log file cannot be written: neither TEMP nor SystemRoot is set"
if %code%==8 if defined log set "shown_log=1"
if defined shown_log set "verdict=the log file cannot be written: "
if defined shown_log if defined not_a_log set "verdict=the log file exists and is not a log of this script: "
if %code%==9 set "verdict=the report could not be read back: an update may have been applied"
if %code%==10 set "verdict=not judged: a WMI query failed"
rem The verdict holds only this script's own words; the log's path, which it may name, is
rem printed by SET /P inside quotes, whose text is never parsed, and no line holds it with
rem anything long. The verdict ends the log after the checker's output, or replaces the mark.
set "verdict=TvkDmaMemoryCheckerUnattended: exit code %code%: %verdict%"
goto :eof

rem Writes the mark into the log and reads the log's first line back (its first 200
rem characters), without its quotes; first_line_quoted tells whether it held any. FOR /F reads
rem one line as it is (SET /P of Wine's cmd reads more than one; its GOTO does not end the
rem loop) and its variable is never parsed; the quotes are removed as the line is expanded.
:write_mark
>"%log%" echo %mark%
:read_first_line
set "first_line="
set "first_line_quoted="
for /f "usebackq delims=" %%A in ("%log%") do (
  if not defined first_line set "first_line=%%A"
  goto first_line_read
)
:first_line_read
if not defined first_line goto :eof
set "unquoted=%first_line:"=%"
set "hashed=%first_line:"=#%"
set "first_line="
if not defined unquoted (
  set "first_line_quoted=1"
  goto :eof
)
set "first_line=%unquoted:~0,200%"
set "hashed=%hashed:~0,200%"
if not "%first_line%"=="%hashed%" set "first_line_quoted=1"
goto :eof

:append_verdict
>>"%log%" echo %verdict%
goto :eof

:replace_log
>"%log%" echo %verdict%
goto :eof

rem Sets code to %1 when none is set yet and the log holds the text %2, and to 9 when find
rem fails (error level 2 or higher) rather than answering.
:code_if_found
if defined code goto :eof
"%find%" %2 "%log%" >nul 2>nul
if errorlevel 2 (
  set "code=9"
  goto :eof
)
if not errorlevel 1 set "code=%1"
goto :eof
