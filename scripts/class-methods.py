#!/usr/bin/env python3
"""Count the methods a class declares, as the compiler sees them.

    scripts/class-methods.py VLProject [VLTask ...]

Each class's header is found under Classes/ by its name; clang parses it with
the core's include paths and the declarations written in the class body are
counted (constructors, destructor, operators, methods; static ones included;
implicit ones and those of nested classes left out)."""
import json, os, subprocess, sys, tempfile, glob

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
incs = sorted({os.path.dirname(p) for p in glob.glob(os.path.join(root, 'Classes', '**', '*.h'), recursive=True)})
qt = subprocess.run(['qtpaths6', '--query', 'QT_INSTALL_HEADERS'], capture_output=True, text=True).stdout.strip() \
    or '/usr/include/x86_64-linux-gnu/qt6'

def count(cls):
    header = next(iter(glob.glob(os.path.join(root, 'Classes', '**', cls + '.h'), recursive=True)), None)
    if not header:
        sys.exit(f'{cls}.h not found under Classes/')
    with tempfile.NamedTemporaryFile('w', suffix='.cpp', delete=False) as tu:
        tu.write(f'#include "{header}"\n')
    args = ['clang++', '-std=c++20', '-fsyntax-only', '-Xclang', '-ast-dump=json',
            '-Xclang', f'-ast-dump-filter={cls}', '-isystem', qt]
    for m in ('QtCore', 'QtGui', 'QtWidgets'):
        args += ['-isystem', os.path.join(qt, m)]
    for d in incs:
        args += ['-I', d]
    out = subprocess.run(args + [tu.name], capture_output=True, text=True)
    os.unlink(tu.name)
    best = 0
    dec = json.JSONDecoder()
    text, pos = out.stdout, 0
    while True:
        # The filter prints one JSON object per matching declaration.
        start = text.find('{', pos)
        if start < 0:
            break
        try:
            node, pos = dec.raw_decode(text, start)
        except ValueError:
            pos = start + 1
            continue
        if node.get('kind') == 'CXXRecordDecl' and node.get('name') == cls and node.get('completeDefinition'):
            n = sum(1 for c in node.get('inner', [])
                    if c.get('kind') in ('CXXMethodDecl', 'CXXConstructorDecl', 'CXXDestructorDecl', 'CXXConversionDecl')
                    and not c.get('isImplicit'))
            best = max(best, n)
    return best

for cls in sys.argv[1:]:
    print(cls, count(cls))
