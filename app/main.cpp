#include <iostream>

int main() {
    std::cout << "volley: the game is not playable yet\n";
    return 0;
}
