#!/usr/bin/env python3
"""Convert a PocketSphinx PTM/semi 'sendump' (8-bit quantised mixture weights)
into a SphinxTrain float32 'mixture_weights' file (pure python3, no numpy).
Layout of sendump (cluster_count 0): header strings, int32 r(#codewords) c(#senones),
then for each feature stream, for each codeword, c bytes (one per senone).
byte b => weight = 1.0001 ** -(b << mixw_shift); rows renormalised to sum 1.
Output: s3 mixture_weights, dims [n_sen][n_feat][n_density]."""
import sys, struct, array

def main(inf, outf):
    f = open(inf, 'rb')
    fmt = '<I'
    def rs():
        nonlocal fmt
        raw = f.read(4)
        n = struct.unpack(fmt, raw)[0]
        if n > 65536:
            fmt = '>I'; n = struct.unpack(fmt, raw)[0]
        return f.read(n)[:-1].decode('latin1') if n else None
    hdr = {}
    while True:
        s = rs()
        if s is None: break
        p = s.split()
        if len(p) == 2 and p[1].lstrip('-').isdigit():
            hdr[p[0]] = int(p[1])
    n_feat = hdr.get('feature_count', 1)
    shift = hdr.get('mixw_shift', 10)
    if hdr.get('cluster_count', 0) != 0:
        sys.exit('clustered sendump not supported')
    r, c = struct.unpack(fmt[0] + 'II', f.read(8))   # r=#codewords(density), c=#senones
    data = f.read()
    if len(data) != n_feat * r * c:
        sys.exit('size mismatch: %d != %d*%d*%d' % (len(data), n_feat, r, c))
    lut = [1.0001 ** -(b << shift) for b in range(256)]
    out = array.array('f', [0.0]) * (c * n_feat * r)
    for i in range(n_feat):
        for j in range(r):
            row = data[(i * r + j) * c:(i * r + j + 1) * c]
            base = i * r + j
            step = n_feat * r
            for s, b in enumerate(row):
                out[s * step + base] = lut[b]
    # renormalise each (senone, feature) distribution
    for k in range(c * n_feat):
        seg = out[k * r:(k + 1) * r]
        tot = sum(seg)
        if tot > 0:
            for j in range(r):
                out[k * r + j] = seg[j] / tot
    if sys.byteorder != 'little':
        out.byteswap()
    with open(outf, 'wb') as o:
        h = b's3\nversion 1.0\n'
        lsb = (len(h) + len(b'endhdr\n')) & 3
        h += (b' ' * (4 - lsb) if lsb else b'') + b'endhdr\n'
        o.write(h)
        o.write(struct.pack('<i', 0x11223344))
        o.write(struct.pack('<IIII', c, n_feat, r, c * n_feat * r))
        out.tofile(o)
    print('sendump_weights: %d senones x %d streams x %d densities (mixw_shift %d) -> %s'
          % (c, n_feat, r, shift, outf))

if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: sendump_weights.py SENDUMP OUT_MIXW')
    main(sys.argv[1], sys.argv[2])
