#!/usr/bin/env python3
"""Paired whole-process timing: runs command A and command B in turn
(A B A B ...), each through the small `measure` program (no shell), which
times the run and reads its peak resident memory.  Prints the ratio A / B
of each pair, then A's and B's times and peaks, each as median [min, max].

  paired.py MEASURE [--runs N] [--warm N] [--label TEXT] [--allow-status N] -- A... -- B...

A word {i} in a command is replaced by the run's number, so that every run
can write a file of its own without an extra process to remove the last
one.  --allow-status N counts a run that ends with status N as done (kesto
--check ends with 1 on a WAD with an error).  With FIGURES_TABLE set, a row for a Markdown table is appended to
that file.  Exit status 1 when a run fails.
"""
import os
import statistics
import subprocess
import sys


def spawn_timed(measure, argv, allowed=(0,)):
    run = subprocess.run([measure] + argv, stdout=subprocess.PIPE, text=True)
    if run.returncode not in allowed:
        sys.exit('%s failed (status %d)' % (' '.join(argv), run.returncode))
    ms, kib = run.stdout.split()
    return float(ms), int(kib) / 1024.0  # ms, MiB


def spread(values, unit, digits=2):
    return '%.*f %s [%.*f, %.*f]' % (digits, statistics.median(values), unit, digits,
                                     min(values), digits, max(values))


def main(args):
    if not args:
        sys.exit(__doc__)
    measure, args = args[0], args[1:]
    runs, warm, label, allowed = 21, 3, None, (0,)
    while args and args[0] != '--':
        if args[0] == '--runs':
            runs = int(args[1])
        elif args[0] == '--warm':
            warm = int(args[1])
        elif args[0] == '--label':
            label = args[1]
        elif args[0] == '--allow-status':
            allowed = (0, int(args[1]))
        else:
            sys.exit(__doc__)
        args = args[2:]
    if args.count('--') != 2:
        sys.exit(__doc__)
    split = args.index('--', 1)
    a, b = args[1:split], args[split + 1:]
    for cmd in (a, b):
        if not os.path.isabs(cmd[0]):
            cmd[0] = next((os.path.join(d, cmd[0]) for d in os.environ['PATH'].split(':')
                           if os.access(os.path.join(d, cmd[0]), os.X_OK)), cmd[0])

    def fill(cmd, i):
        return [w.replace('{i}', str(i)) for w in cmd]

    times = {'A': [], 'B': []}
    rss = {'A': [], 'B': []}
    for i in range(-warm, runs):
        for name, cmd in (('A', a), ('B', b)):
            ms, mib = spawn_timed(measure, fill(cmd, i + warm), allowed)
            if i >= 0:
                times[name].append(ms)
                rss[name].append(mib)
    ratios = [x / y for x, y in zip(times['A'], times['B'])]
    label = label or '%s / %s' % (os.path.basename(a[0]), os.path.basename(b[0]))
    print('%-28s %s' % (label, spread(ratios, '', 2)))
    for name, cmd in (('A', a), ('B', b)):
        print('  %s %-24s %s   peak %s' % (name, os.path.basename(cmd[0]),
                                         spread(times[name], 'ms', 2),
                                         spread(rss[name], 'MiB', 1)))
    if os.environ.get('FIGURES_TABLE'):
        with open(os.environ['FIGURES_TABLE'], 'a') as table:
            table.write('| %s | %s | %s | %s | %s | %s |\n' % (
                label, spread(ratios, '', 2), spread(times['A'], 'ms', 2),
                spread(times['B'], 'ms', 2), spread(rss['A'], 'MiB', 1),
                spread(rss['B'], 'MiB', 1)))


main(sys.argv[1:])
