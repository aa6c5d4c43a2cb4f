#!/usr/bin/env python3
"""The pronunciation assessment on recordings of real learners.

Reads a corpus laid out as speechocean762 is (SPLIT/text, SPLIT/wav.scp,
SPLIT/utt2spk, SPLIT/spk2age and the WAV files), from its bare git copy or a
folder, and the experts' scores (a file, or COMMIT:PATH inside the git copy:
one utterance a line, its id, a tab and a JSON object with "total", five
experts' totals of 10, and "words").

Every recording is scored against its own sentence, against another sentence
of similar length, against its own sentence with one content word swapped
for another word of similar length, and matched among 20 sentences (its own
and 19 others). Prints one line of figures for children (12 and under),
adults and all.

See learner_corpus.sh for the options.
"""
import collections
import concurrent.futures
import hashlib
import json
import os
import queue
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STOP = set("""a an the and or but if of to in on at by for from with as is are was were be been am
do does did have has had i you he she it we they me him her us them my your his its our their this
that these those there here what which who whom whose when where why how not no yes so very can
could will would shall should may might must just than then too also all any some each every""".split())


def git(repo, *args, binary=False):
    out = subprocess.run(['git', '--git-dir', repo, *args], check=True, capture_output=True).stdout
    return out if binary else out.decode('utf-8')


class Corpus:
    def __init__(self, root):
        self.root = root
        # A bare git copy is read through git; a folder (a checkout) as it is.
        self.bare = os.path.isfile(os.path.join(root, 'HEAD')) and os.path.isdir(os.path.join(root, 'objects'))

    def text(self, path):
        if self.bare:
            # "COMMIT:PATH" names a file of another commit.
            return git(self.root, 'show', path if ':' in path else 'HEAD:' + path)
        return open(os.path.join(self.root, path), encoding='utf-8').read()

    def copy(self, path, to):
        if self.bare:
            data = git(self.root, 'show', 'HEAD:' + path, binary=True)
            with open(to, 'wb') as f:
                f.write(data)
        else:
            shutil.copyfile(os.path.join(self.root, path), to)


def table(text):
    rows = {}
    for line in text.splitlines():
        parts = line.strip().split(None, 1)
        if len(parts) == 2:
            rows[parts[0]] = parts[1].strip()
    return rows


def seeded(*keys):
    return random.Random(int(hashlib.sha1('|'.join(keys).encode()).hexdigest()[:12], 16))


def content_words(words):
    return [w for w in words if w.lower() not in STOP and len(w) >= 3 and w.isalpha()]


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: learner_corpus.sh CORPUS_REPO SPLIT SCORES')
    repo, split, scores = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    project = os.path.dirname(here)
    tool = os.path.abspath(os.environ.get('LUMO_TOOL', os.path.join(project, 'build/bin/lumo-tool')))
    jobs = int(os.environ.get('LUMO_BENCH_JOBS', '2'))
    which = os.environ.get('LUMO_BENCH_SPEAKERS', 'heldout' if split == 'train' else 'all')
    limit = int(os.environ.get('LUMO_BENCH_LIMIT', '0'))
    kinds = os.environ.get('LUMO_BENCH_KINDS', 'own,other,swapped,options').split(',')
    chain = os.environ.get('LUMO_BENCH_CHAIN', '') not in ('', '0')
    first_cmn = os.environ.get('LUMO_BENCH_CMN') or None
    corpus = Corpus(os.path.abspath(repo))

    texts = table(corpus.text(split + '/text'))
    wavs = table(corpus.text(split + '/wav.scp'))
    spk = table(corpus.text(split + '/utt2spk'))
    age = {s: int(a) for s, a in table(corpus.text(split + '/spk2age')).items()}
    if os.path.isfile(scores):
        score_text = open(scores, encoding='utf-8').read()
    else:
        score_text = corpus.text(scores)
    experts = {}
    for line in score_text.splitlines():
        if '\t' in line:
            u, j = line.split('\t', 1)
            experts[u.strip()] = json.loads(j)

    heldout_file = os.path.join(project, 'tools/acoustic_adaptation/heldout_speakers.txt')
    heldout = set(open(heldout_file).read().split())
    utts = sorted(u for u in texts if u in wavs and u in experts and u in spk)
    if which == 'heldout':
        utts = [u for u in utts if spk[u] in heldout]
    elif which == 'tuning':
        utts = [u for u in utts if spk[u] not in heldout]
    elif os.path.isfile(which):
        listed = set(open(which).read().split())
        utts = [u for u in utts if spk[u] in listed]
    if limit:
        utts = utts[:limit]

    # The recognition dictionary tells which swap words the program can know.
    dictionary = set()
    with open(os.path.join(os.path.dirname(tool), 'AppData/Tools/word.dict'), encoding='utf-8', errors='replace') as f:
        for line in f:
            w = line.split(' ', 1)[0]
            if '(' not in w:
                dictionary.add(w.lower())

    all_texts = sorted(set(texts.values()))
    vocabulary = sorted({w for t in all_texts for w in content_words(t.split()) if w.lower() in dictionary})

    cache = os.environ.get('LUMO_BENCH_CORPUS') or tempfile.mkdtemp(prefix='learners-')
    os.makedirs(os.path.join(cache, 'wav'), exist_ok=True)
    work = tempfile.mkdtemp(prefix='learner-bench-')
    try:
        plans = []
        for u in utts:
            wav = os.path.join(cache, 'wav', u + '.wav')
            if not os.path.isfile(wav):
                corpus.copy(wavs[u], wav + '.part')
                os.replace(wav + '.part', wav)
            own = texts[u]
            words = own.split()
            rnd = seeded(u)
            similar = [t for t in all_texts if t != own and abs(len(t.split()) - len(words)) <= 1]
            other = rnd.choice(similar) if similar else None
            swapped = None
            swap_word = None
            targets = [w for w in content_words(words) if w.lower() in dictionary]
            if targets:
                target = max(targets, key=len)
                pool = [w for w in vocabulary if abs(len(w) - len(target)) <= 1
                        and w.lower() not in {x.lower() for x in words}]
                if pool:
                    swap_word = rnd.choice(pool)
                    at = words.index(target)
                    swapped = ' '.join(words[:at] + [swap_word] + words[at + 1:])
            options = [own] + rnd.sample([t for t in all_texts if t != own], 19)
            rnd.shuffle(options)
            plans.append(dict(utt=u, wav=wav, own=own, other=other, swapped=swapped, swap_word=swap_word,
                              options=options))

        slots = queue.Queue()
        for i in range(jobs):
            folder = os.path.join(work, 'slot%d' % i)
            os.makedirs(os.path.join(folder, 'AppData'))
            shutil.copy(tool, folder)
            shutil.copytree(os.path.join(os.path.dirname(tool), 'AppData/Tools'),
                            os.path.join(folder, 'AppData/Tools'), symlinks=True)
            model = os.environ.get('LUMO_BENCH_MODEL')
            if model:
                link = os.path.join(folder, 'AppData/Tools/model')
                os.remove(link)
                os.symlink(os.path.abspath(model), link)
            slots.put(folder)

        outputs = os.environ.get('LUMO_BENCH_OUTPUTS')
        if outputs:
            os.makedirs(outputs, exist_ok=True)

        def score(kind, plan, sentence=None, options=None, cmn=None):
            folder = slots.get()
            try:
                args = [os.path.join(folder, 'lumo-tool'), 'score', '--wav', plan['wav'], '--show-output']
                if cmn:
                    args += ['--cmn', cmn]
                if options is not None:
                    path = os.path.join(folder, 'options.txt')
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write('\n'.join(options) + '\n')
                    args += ['--options', path]
                else:
                    args += ['--sentence', sentence]
                start = time.monotonic()
                out = subprocess.run(args, capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM='offscreen')
                                     ).stdout.decode('utf-8', 'replace')
                seconds = time.monotonic() - start
            finally:
                slots.put(folder)
            if outputs:
                with open(os.path.join(outputs, '%s-%s.txt' % (plan['utt'], kind)), 'w', encoding='utf-8') as f:
                    f.write(out)
            result = dict(seconds=seconds, score=None, marks={}, option=None)
            m = re.search(r'^cepstral mean after: (\S+)$', out, re.M)
            result['cmn'] = m.group(1) if m else None
            m = re.search(r'^Scores : (\d+)分$', out, re.M)
            if m:
                result['score'] = int(m.group(1))
            elif re.search(r'^Scores : 低分$', out, re.M):
                result['score'] = 0
            m = re.search(r'^Words : (.*)$', out, re.M)
            if m:
                for item in m.group(1).split():
                    result['marks'][item[:-1].lower()] = item[-1]
            m = re.search(r'^recognised option (\d+):', out, re.M)
            if m:
                result['option'] = int(m.group(1))
            return result

        def score_all(p, cmn=None):
            got = {}
            for kind in ('own', 'other', 'swapped'):
                if kind in kinds and p[kind]:
                    got[kind] = score(kind, p, sentence=p[kind], cmn=cmn)
            if 'options' in kinds:
                got['options'] = score('options', p, options=p['options'], cmn=cmn)
            return got

        def score_speaker(speaker_plans):
            # A pupil reading one line after another: each line starts from
            # the cepstral mean the line before left (its own reading).
            got = {}
            cmn = first_cmn
            for p in speaker_plans:
                got[p['utt']] = score_all(p, cmn)
                own = got[p['utt']].get('own')
                if own and own.get('cmn'):
                    cmn = own['cmn']
            return got

        results = collections.defaultdict(dict)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            if chain:
                by_speaker = collections.defaultdict(list)
                for p in plans:
                    by_speaker[spk[p['utt']]].append(p)
                futures = [pool.submit(score_speaker, sorted(v, key=lambda p: p['utt'])) for v in by_speaker.values()]
                for fut in futures:
                    results.update(fut.result())
            else:
                futures = [(p, pool.submit(score_all, p, first_cmn)) for p in plans]
                for p, fut in futures:
                    results[p['utt']] = fut.result()

        keep = os.environ.get('LUMO_BENCH_KEEP')
        if keep:
            with open(keep, 'w', encoding='utf-8') as f:
                for p in plans:
                    row = dict(utt=p['utt'], speaker=spk[p['utt']], age=age.get(spk[p['utt']]),
                               experts=experts[p['utt']]['total'], own=p['own'], swap_word=p['swap_word'],
                               results=results[p['utt']])
                    f.write(json.dumps(row, ensure_ascii=False) + '\n')

        total = {p['utt']: statistics.median(experts[p['utt']]['total']) for p in plans}

        def figures(group):
            def share(hits, n):
                return '%5.1f %% (%d/%d)' % (100.0 * hits / n, hits, n) if n else '   - '
            def passes(r):
                return r['score'] is not None and r['score'] >= 60
            have = lambda kind: [p for p in group if kind in results[p['utt']]]
            scored = have('own')
            good = [p for p in scored if total[p['utt']] >= 7]
            failed = sum(1 for p in good if not passes(results[p['utt']]['own']))
            poor = [p for p in scored if total[p['utt']] < 5]
            poor_low = sum(1 for p in poor if not passes(results[p['utt']]['own']))
            xs = [total[p['utt']] for p in scored]
            ys = [results[p['utt']]['own']['score'] or 0 for p in scored]
            r = statistics.correlation(xs, ys) if len(scored) > 2 and len(set(ys)) > 1 else float('nan')
            others = have('other')
            other_rej = sum(1 for p in others if not passes(results[p['utt']]['other']))
            swaps = have('swapped')
            swap_rej = sum(1 for p in swaps if not passes(results[p['utt']]['swapped']))
            swap_x = sum(1 for p in swaps if not passes(results[p['utt']]['swapped'])
                         and results[p['utt']]['swapped']['marks'].get(p['swap_word'].lower()) == '✗')
            chosen = have('options')
            right = sum(1 for p in chosen
                        if results[p['utt']]['options']['option'] is not None
                        and p['options'][results[p['utt']]['options']['option'] - 1] == p['own'])
            times = [results[p['utt']]['own']['seconds'] for p in scored]
            return [('recordings', str(len(group))),
                    ('experts 7+ failing', share(failed, len(good))),
                    ('r with experts', '%.3f' % r),
                    ('other sentence rejected', share(other_rej, len(others))),
                    ('swapped word rejected', share(swap_rej, len(swaps))),
                    ('and marked ✗', share(swap_x, len(swaps))),
                    ('experts under 5 below 60', share(poor_low, len(poor))),
                    ('right among 20', share(right, len(chosen))),
                    ('median scoring ms', '%.0f' % (1000 * statistics.median(times)) if times else '-')]

        groups = [('children', [p for p in plans if age.get(spk[p['utt']], 99) <= 12]),
                  ('adults', [p for p in plans if age.get(spk[p['utt']], 99) > 12]),
                  ('all', plans)]
        print('speakers: %s of split %s' % (which, split))
        for name, group in groups:
            print('%-9s' % name + ' | '.join('%s %s' % kv for kv in figures(group)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
