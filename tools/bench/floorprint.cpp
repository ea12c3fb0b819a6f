// The floor of a terminal decode: a plain C++ program that prints the text
// that `rfm-words decode --module rfm12b C623 9850` prints, and nothing
// else. What rfm-words costs above it is its own.
#include <iostream>

int main()
{
    std::cout << ";RFM12B - Datarate Command\n;Set datarate to 9.57854406130268 kbps\nC623\n\n"
                 ";RFM12B - TX Configuration Command\n;mp = 0\n;Delta f (fsk) = 90 kHz\n;Output power = 0 dB\n9850\n\n";
    return 0;
}
