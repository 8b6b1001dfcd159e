// Exported QVSC_ functions of the instrument driver library.
