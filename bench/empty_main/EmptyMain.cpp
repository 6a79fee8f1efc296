// The floor of the process-start bench: a program that does nothing, linked with the libraries
// the headless game links (see CMakeLists.txt), so that its start is the cost of loading them.
int main() { return 0; }
