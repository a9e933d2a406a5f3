#pragma once

// Standard input, output and error as the program was started with them. One that was
// closed gets /dev/null, so that no file or socket the program opens later takes its number
// and receives what is meant for it: a warning meant for standard error, a page meant for
// standard output. Called first thing in main, before anything else opens a file.
void holdStandardDescriptors();

// Standard output was closed when the program started: what it prints goes nowhere.
bool standardOutputWasClosed();
