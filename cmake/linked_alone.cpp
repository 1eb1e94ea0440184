// The program that links one of the game's libraries alone (CMakeLists.txt): it runs nothing.
int main() { return 0; }
