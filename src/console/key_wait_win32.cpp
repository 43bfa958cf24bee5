#include <conio.h>

#include "console/key_wait.h"

void wait_for_key() {
  // _getch reads the console keyboard, not standard input. A process with no console (input
  // and output redirected by a service) gets no key and returns at once.
  _getch();
}
