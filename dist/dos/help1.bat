@ECHO OFF
REM Quintrel flash floppy, Uniflash: flashes the BIOS image NEWBIOS.BIN when Quintrel put it
REM here ("Accept into BIOS image": the logo is already in it); otherwise puts the logo
REM INSTALL.SYS into a copy of this machine's BIOS (BIOS.BIN) with CBROM.EXE and flashes that.
REM UNIFLASH.EXE and CBROM.EXE are not part of Quintrel: put them into Quintrel's dos\tools
REM folder before making the floppy (see README in the dos folder).
ECHO Quintrel: flashing the BIOS with Uniflash.
IF NOT EXIST UNIFLASH.EXE GOTO NOFLASH
SET IMAGE=NEWBIOS.BIN
IF EXIST NEWBIOS.BIN GOTO MADE
IF NOT EXIST INSTALL.SYS GOTO NOLOGO
IF NOT EXIST BIOS.BIN GOTO NOBIOS
IF NOT EXIST CBROM.EXE GOTO NOCBROM
SET IMAGE=LOGOBIOS.BIN
COPY BIOS.BIN LOGOBIOS.BIN > NUL
CBROM LOGOBIOS.BIN /EPA RELEASE
CBROM LOGOBIOS.BIN /EPA INSTALL.SYS
IF ERRORLEVEL 1 GOTO NOINSERT
ECHO.
ECHO LOGOBIOS.BIN holds the new logo; BIOS.BIN stays as it was, as a backup.
GOTO FLASH
:MADE
ECHO.
ECHO NEWBIOS.BIN is the BIOS image that Quintrel made with the new logo in it.
:FLASH
ECHO Do not switch the computer off while the BIOS is being written.
ECHO Press a key to flash the BIOS now, or Ctrl+C to stop.
PAUSE > NUL
ECHO In Uniflash choose to flash the BIOS from a file and give %IMAGE%
UNIFLASH
ECHO.
ECHO Take the floppy out of drive A: and restart the computer.
GOTO END
:NOLOGO
ECHO INSTALL.SYS is missing: accept a logo in Quintrel first.
GOTO END
:NOBIOS
ECHO BIOS.BIN is missing: make the flash floppy again with Quintrel's setup.
GOTO END
:NOCBROM
ECHO CBROM.EXE is missing from the floppy. See README in Quintrel's dos folder.
GOTO END
:NOFLASH
ECHO UNIFLASH.EXE is missing from the floppy. See README in Quintrel's dos folder.
GOTO END
:NOINSERT
ECHO CBROM could not put INSTALL.SYS into the BIOS image; nothing was flashed.
:END
SET IMAGE=
