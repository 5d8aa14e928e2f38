@ECHO OFF
REM Quintrel read-out floppy: saves this machine's BIOS as BIOS.BIN and the BIOS's boot
REM logo as TEST.EPA on this floppy. Needs an Award flash program (AWDFL808.EXE,
REM AWDFL800.EXE, AWDFL761.EXE or AWDFL753.EXE) and CBROM.EXE on the floppy.
ECHO Quintrel: reading out the BIOS.
IF NOT EXIST CBROM.EXE GOTO NOCBROM
SET FLASH=
IF EXIST AWDFL753.EXE SET FLASH=AWDFL753
IF EXIST AWDFL761.EXE SET FLASH=AWDFL761
IF EXIST AWDFL800.EXE SET FLASH=AWDFL800
IF EXIST AWDFL808.EXE SET FLASH=AWDFL808
IF "%FLASH%"=="" GOTO NOFLASH
IF EXIST BIOS.BIN DEL BIOS.BIN
IF EXIST TEST.EPA DEL TEST.EPA
ECHO The flash program only saves the BIOS here, it does not write it.
ECHO When it asks for the name of the file to save, type BIOS.BIN
%FLASH% BIOS.BIN /PN /SY
IF NOT EXIST BIOS.BIN GOTO NOBIOS
REM CBROM asks for the name of the extracted file: EPANAME.TXT answers TEST.EPA.
CBROM BIOS.BIN /EPA EXTRACT < EPANAME.TXT
IF NOT EXIST TEST.EPA GOTO NOLOGO
ECHO.
ECHO Done: BIOS.BIN and TEST.EPA are on the floppy.
ECHO Take the floppy out, start the computer and run Quintrel again.
GOTO END
:NOCBROM
ECHO CBROM.EXE is missing from the floppy. See README in Quintrel's dos folder.
GOTO END
:NOFLASH
ECHO No Award flash program is on the floppy. See README in Quintrel's dos folder.
GOTO END
:NOBIOS
ECHO The BIOS could not be saved: BIOS.BIN is missing.
GOTO END
:NOLOGO
ECHO CBROM found no logo in BIOS.BIN: TEST.EPA is missing.
:END
SET FLASH=
