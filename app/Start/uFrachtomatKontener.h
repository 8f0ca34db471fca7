#pragma once

// The container registrations of the main window's window factory: the NHM
// goods services, the template operations and their questions, and the
// holder of the calculation's edit record; then the container is built.
void KontenerRejestruj();
// The program's end: the NHM goods service releases the goods module it holds.
void KontenerZwolnij();
