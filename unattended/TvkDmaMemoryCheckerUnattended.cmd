@echo off
rem Runs TvkDmaMemoryChecker.exe from this script's folder without asking anything, keeps its
rem whole output in a log file and ends with an exit code that says what happened. The
rem checker's own exit code is always 0, so the verdict is read from what it printed.
rem
rem   TvkDmaMemoryCheckerUnattended.cmd [/log FILE] [checker options...]
rem
rem Without checker options it gives -AutoUpdate -AutoUpdateOnlyIfOverlap. The log is FILE, or
rem %TEMP%\TvkDmaMemoryChecker.log; each run replaces it.
rem
rem Exit codes:
rem   0  nothing to do: optimally configured, or no finding
rem   1  updated: the PC must be rebooted
rem   2  the update failed (hwcontrol.exe missing or failing)
rem   3  a risky layout left as it is: overlap with the PCI space or beyond the installed
rem      memory, and no update (none offered, not accepted, or the settings cannot be computed)
rem   4  memory is wasted and left as it is (not risky)
rem   5  not judged: the driver is not installed, has 0 MB, or the system is not Windows XP
rem   6  arguments not understood (the checker printed its usage text, or /log lacks FILE)
rem   7  the checker is missing, could not be started or ended abnormally
rem   8  the log file cannot be written
setlocal
set "checker=%~dp0TvkDmaMemoryChecker.exe"
set "log=%TEMP%\TvkDmaMemoryChecker.log"
set "options="
set "code="

:parse_arguments
if "%~1"=="" goto arguments_parsed
if /i "%~1"=="/log" goto log_argument
set "options=%options% %1"
shift
goto parse_arguments
:log_argument
if "%~2"=="" set code=6
if "%~2"=="" goto arguments_parsed
set "log=%~f2"
shift
shift
goto parse_arguments
:arguments_parsed
if not defined options set "options=-AutoUpdate -AutoUpdateOnlyIfOverlap"

rem Whether the log can be written shows in whether it exists afresh: cmd's error level after a
rem failed redirection cannot be relied on.
if exist "%log%" del /f /q "%log%" >nul 2>&1
type nul >"%log%" 2>nul
if not exist "%log%" set code=8
if not exist "%log%" goto finish
if defined code goto finish
if not exist "%checker%" set code=7
if not exist "%checker%" goto finish

rem Standard input is empty: a question that the options leave open is answered "no".
"%checker%" %options% <nul >"%log%" 2>&1
if errorlevel 1 set code=7
if not errorlevel 0 set code=7
if defined code goto finish

rem One finding per run; the first line found decides, so an update's outcome comes before the
rem finding that led to it. The report's last line alone means that there was no finding.
call :code_if_found 1 "Update succeded."
call :code_if_found 2 "Update failed."
call :code_if_found 6 "Usage: TvkDmaMemoryChecker "
call :code_if_found 5 "Trevok TvkDma is not installed."
call :code_if_found 5 "Trevok TvkDma is installed with 0 MB of non-paged memory."
call :code_if_found 5 "This program is only supported on Windows XP 32-bit"
call :code_if_found 4 "Trevok TvkDma is not optimaly configured;"
call :code_if_found 3 "Trevok TvkDma memory overlaps the PCI address space."
call :code_if_found 3 "Trevok TvkDma is using more memory then is available on the PC."
call :code_if_found 3 "The recommended settings cannot be computed"
call :code_if_found 0 "Trevok TvkDma is optimaly configured."
call :code_if_found 0 "Start address of PCI address space:"
if not defined code set code=7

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
set "verdict=TvkDmaMemoryCheckerUnattended: exit code %code%: %verdict%"
echo %verdict%
if not %code%==8 >>"%log%" echo %verdict%
exit /b %code%

rem Sets code to %1 when none is set yet and the log holds the text %2.
:code_if_found
if defined code goto :eof
find %2 "%log%" >nul
if not errorlevel 1 set code=%1
goto :eof
