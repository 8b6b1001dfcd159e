// Exported ZK_Spectro_ functions of the engine library.
