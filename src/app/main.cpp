// Entry point. The start-up sequence lives in the shell; this stays minimal.
int main() { return 0; }
