// The benchmarks' clock: the performance counter in milliseconds.
#pragma once

double BenchNowMs();
