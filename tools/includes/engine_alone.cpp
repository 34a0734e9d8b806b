// Linked with every object of the engine library and nothing else (see
// CMakeLists.txt): the build of this program fails if the engine reaches
// for a symbol of the game, which the include check cannot see.
int main() { return 0; }
