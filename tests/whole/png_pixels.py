"""Reads the colour of pixels of a PNG the headless kova wrote (8-bit indexed or RGB), for the
whole-program tests; no image library needed."""
import struct
import zlib


def _read(path):
    d=open(path,'rb').read(); i=8; chunks={}; idat=b''
    while i<len(d):
        n,=struct.unpack('>I',d[i:i+4]); t=d[i+4:i+8]; c=d[i+8:i+8+n]; i+=12+n
        if t==b'IHDR': w,h,bd,ct=struct.unpack('>IIBB',c[:10])
        elif t==b'PLTE': pal=[tuple(c[j:j+3]) for j in range(0,len(c),3)]
        elif t==b'IDAT': idat+=c
    raw=zlib.decompress(idat); bpp={3:1,2:3,0:1}[ct]; stride=w*bpp*bd//8
    rows=[]; prev=bytearray(stride); p=0
    for y in range(h):
        f=raw[p]; line=bytearray(raw[p+1:p+1+stride]); p+=1+stride
        for x in range(stride):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; cc=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+(a+b)//2)&255
            elif f==4:
                pp=a+b-cc; pa,pb,pc=abs(pp-a),abs(pp-b),abs(pp-cc)
                line[x]=(line[x]+(a if pa<=pb and pa<=pc else b if pb<=pc else cc))&255
        rows.append(bytes(line)); prev=line
    return w,h,bd,ct,rows,(pal if ct==3 else None)


def pixels(path):
    """A function (x, y) -> palette index (indexed images) or (r, g, b)."""
    w, h, bd, ct, rows, pal = _read(path)

    def at(x, y):
        r = rows[y]
        if ct == 3:
            if bd == 8:
                return r[x]
            if bd == 4:
                return (r[x // 2] >> (4 * (1 - x % 2))) & 15
        return tuple(r[x * 3:x * 3 + 3])
    return at
