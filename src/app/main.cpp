// The program's entry point; the command line and the frame loop live in src/app.
int main() { return 0; }
