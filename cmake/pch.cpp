// Hosts the precompiled headers the libraries share.
