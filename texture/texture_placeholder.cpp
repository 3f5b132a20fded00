// Returns a constant zero; it reads and changes no state.
int placeholderTexture() { return 0; }
