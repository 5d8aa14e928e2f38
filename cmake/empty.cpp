// Keeps a module's library valid while the folder has no sources of its own.
