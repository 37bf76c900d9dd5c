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
rem   1  updated: the PC must be rebooted
rem   2  the update failed (hwcontrol.exe missing or failing)
rem   3  a risky layout left as it is: overlap with the PCI space or beyond the installed
rem      memory, and no update (none offered, not accepted, or the settings cannot be computed)
rem   4  memory is wasted and left as it is (not risky)
rem   5  not judged: the driver is not installed, has 0 MB, or the system is not Windows XP
rem   6  arguments not understood: the checker did not run
rem   7  the checker is missing, could not be started or ended abnormally
rem   8  the log file cannot be written: nothing ran
rem
rem Text from outside (arguments, this script's folder, TEMP, SystemRoot) is data only: it is
rem always expanded inside quotes or taken from a FOR variable, so that no "&", "|", "<", ">",
rem "^" or parenthesis in it is read as part of a command, and delayed expansion stays off, so
rem that "!" is an ordinary character. Windows' own tools are started by their full path, so a
rem find.bat in the current directory or a PATH without the system folder changes nothing.
rem %0 is read before any SHIFT moves it. No file name holds a quote, but a variable may: the
rem quotes of TEMP and SystemRoot are doubled as they are read, which keeps what follows one
rem inside the SET's quotes; such a log is then refused and such a find.exe is not found.
set "script=%~f0"
set "checker=%~dp0TvkDmaMemoryChecker.exe"
set "find=%SystemRoot:"=""%\system32\find.exe"
set "log=%SystemRoot:"=""%\Temp\TvkDmaMemoryChecker.log"
if defined TEMP set "log=%TEMP:"=""%\TvkDmaMemoryChecker.log"
set "log_given="
set "checker_ran="
set "auto_update="
set "only_if_overlap="
set "code="

rem Every argument is read, even after one that is not understood, so that the verdict goes to
rem the log that /log names wherever it stands. An argument is expanded once, into a SET
rem inside quotes; it is compared only with its quotes removed, and one that holds a quote is
rem not understood (a FILE that holds one is refused with the log below).
:next_argument
set "argument=%~1"
if not defined argument goto empty_argument
set "word=%argument:"=%"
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
rem A second /log is not understood: which file was meant cannot be told.
if defined log_given set "code=6"
set "file=%~2"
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
rem before any file is touched. A quote, "*" or "?" cannot be in a file name; the wildcards
rem would also make FOR below look for matching files. Quotes are counted by removing them
rem two ways, which leaves the strings compared free of them.
set "checked_log=%log:"=%"
if not "%log:"=#%"=="%checked_log%" goto log_not_writable
if not "%checked_log:**=%"=="%checked_log%" goto log_not_writable
if not "%checked_log:?=%"=="%checked_log%" goto log_not_writable
for %%L in ("%checked_log%") do (
  set "log=%%~fL"
  set "log_attributes=%%~aL-"
)
rem Windows names a device (NUL, CON, COM1.log, ...) by a path in \\.\ or \\?\.
if "%log:~0,4%"=="\\.\" goto log_not_writable
if "%log:~0,4%"=="\\?\" goto log_not_writable
if "%log_attributes:~0,1%"=="d" goto log_not_writable
if /i "%log%"=="%script%" goto log_not_writable
if /i "%log%"=="%checker%" goto log_not_writable
rem Whether the log can be written shows in what it holds afterwards: cmd's error level after
rem a failed redirection cannot be relied on, and a file that another program holds open or
rem that is read-only keeps its old contents.
rem The messages of a failed redirection go nowhere: the script prints its verdict alone.
set "mark=TvkDmaMemoryCheckerUnattended %random%%random%%random%"
set "first_line="
call :write_mark 2>nul
if not "%first_line%"=="%mark%" goto log_not_writable
goto log_ready
:log_not_writable
set "code=8"
goto finish
:log_ready
if defined code goto finish
rem Without Windows' find.exe the report could not be read, so the checker, which may apply an
rem update, does not run either.
if not exist "%checker%" set "code=7"
if not exist "%find%" set "code=7"
if defined code goto finish

rem Standard input is empty: a question that the options leave open is answered "no".
set "checker_ran=1"
"%checker%" %options% <nul >"%log%" 2>&1
if errorlevel 1 set "code=7"
if not errorlevel 0 set "code=7"
if defined code goto finish

rem One finding per run; the first line found decides, so an update's outcome comes before the
rem finding that led to it. The report's last line alone means that there was no finding.
call :code_if_found 1 "Update succeded."
call :code_if_found 2 "Update failed."
call :code_if_found 5 "Trevok TvkDma is not installed."
call :code_if_found 5 "Trevok TvkDma is installed with 0 MB of non-paged memory."
call :code_if_found 5 "This program is only supported on Windows XP 32-bit"
call :code_if_found 4 "Trevok TvkDma is not optimaly configured;"
call :code_if_found 3 "Trevok TvkDma memory overlaps the PCI address space."
call :code_if_found 3 "Trevok TvkDma is using more memory then is available on the PC."
call :code_if_found 3 "The recommended settings cannot be computed"
call :code_if_found 0 "Trevok TvkDma is optimaly configured."
call :code_if_found 0 "Start address of PCI address space:"
if not defined code set "code=7"

:finish
if %code%==0 set "verdict=nothing to do"
if %code%==1 set "verdict=updated, the PC must be rebooted"
if %code%==2 set "verdict=the update failed"
if %code%==3 set "verdict=a risky layout is left as it is"
if %code%==4 set "verdict=memory is wasted and left as it is"
if %code%==5 set "verdict=not judged: driver not installed, 0 MB, or not Windows XP"
if %code%==6 set "verdict=arguments not understood"
if %code%==7 set "verdict=the checker is missing, could not be started or ended abnormally"
if %code%==8 set "verdict=the log file cannot be written: %log%"
rem The verdict may hold the log's path: it is printed from a FOR variable, whose text is
rem never parsed. It ends the log after the checker's output, or replaces the mark.
set "verdict=TvkDmaMemoryCheckerUnattended: exit code %code%: %verdict%"
for /f "delims=" %%V in ("%verdict%") do (
  echo %%V
  if defined checker_ran >>"%log%" echo %%V
  if not defined checker_ran if not %code%==8 >"%log%" echo %%V
)
exit /b %code%

rem Writes the mark into the log and reads the log's first line back.
:write_mark
>"%log%" echo %mark%
<"%log%" set /p first_line=
goto :eof

rem Sets code to %1 when none is set yet and the log holds the text %2.
:code_if_found
if defined code goto :eof
"%find%" %2 "%log%" >nul
if not errorlevel 1 set "code=%1"
goto :eof
