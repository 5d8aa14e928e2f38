@ECHO OFF
REM Quintrel: once the setup has read the BIOS back, this file becomes the floppy's
REM AUTOEXEC.BAT, so that booting this floppy again does not read the BIOS out again.
ECHO Quintrel: the BIOS has already been read out and copied to Linux.
ECHO Take the floppy out, start Linux and let Quintrel make the flash floppy.
