// Hosts the precompiled headers the test binaries share.
