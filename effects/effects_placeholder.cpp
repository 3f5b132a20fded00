// Takes no input, touches no state and always returns 0.
int placeholderEffects() { return 0; }
