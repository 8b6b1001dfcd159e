// Support helpers of the engine library: memory blocks, handles, texts and file names.
